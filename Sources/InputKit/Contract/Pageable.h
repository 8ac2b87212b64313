#pragma once

namespace InputKit {

// An input that shows one of several pages: a PDF or a list of pictures.
class Pageable {
 public:
  virtual ~Pageable() = default;

  virtual int page() const = 0;
  virtual int pageCount() const = 0;
  virtual void show(int page) = 0;
};

}  // namespace InputKit
