#pragma once

#include <optional>
#include <string>

#include "InputKit/Contract/BrowseView.h"
#include "Platform/Draw/Geometry.h"
#include "Platform/Files/Url.h"

namespace InputKit {

// An input that is a web page the operator can browse.
class Browsable {
 public:
  virtual ~Browsable() = default;

  virtual std::string address() const = 0;
  virtual bool canGoBack() const = 0;
  virtual bool canGoForward() const = 0;
  virtual bool isLoading() const = 0;
  // A sentence about the page for the operator, none when none.
  virtual std::optional<std::string> notice() const = 0;
  // A pop-up the page wanted to open, none when none.
  virtual std::optional<Platform::Url> popUp() const = 0;
  virtual void openPopUp() = 0;
  virtual void reload() = 0;
  virtual void back() = 0;
  virtual void forward() = 0;
  virtual void go(const Platform::Url& address) = 0;
  // Shows the page in that rectangle of the view, taking the operator's pointer and keys there.
  virtual void browse(BrowseView view, const Platform::Rect& showing) = 0;
  virtual void endBrowsing(BrowseView view) = 0;
};

}  // namespace InputKit
