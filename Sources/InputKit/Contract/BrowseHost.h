#pragma once

#include <functional>
#include <string>
#include <vector>

namespace InputKit {

// The interface's view a web page is browsed in, as the page sees it: its size in points,
// which way its y grows, and the operator's choice of files for a page that asks for them. A
// `BrowseView` handed to a web page input points at one. Main queue.
class BrowseHost {
 public:
  virtual ~BrowseHost() = default;

  virtual double width() const = 0;
  virtual double height() const = 0;
  // Whether y grows downwards.
  virtual bool flipped() const = 0;
  // Asks the operator for files (several when `multiple`); `chosen` gets their paths, none
  // when the operator cancelled.
  virtual void chooseFiles(bool multiple,
                           std::function<void(std::vector<std::string> paths)> chosen) = 0;
};

}  // namespace InputKit
