#pragma once

namespace InputKit {

// An input that holds back a picture that stayed black: an NDI source.
class Blankable {
 public:
  virtual ~Blankable() = default;

  virtual bool isHiddenForBlack() const = 0;
  // Shows the black picture after all.
  virtual void showAnyway() = 0;
};

}  // namespace InputKit
