#pragma once

#include <string>

#include "Platform/Base/Failure.h"

namespace Platform {

// Opens a web page in the user's default browser through `xdg-open` (or the program given in
// its place), started with the address as its one argument, no shell in between. Blocks until
// the opener has handed the page on (at most `timeoutSeconds`), so call it off the main queue.
class BrowserOpener {
 public:
  static constexpr double timeoutSeconds = 30;

  explicit BrowserOpener(std::string program = "/usr/bin/xdg-open");

  const std::string& program() const { return program_; }

  // Fails for an address that is not http or https, when the opener cannot be started, or when
  // it ends without success.
  Expected<void> open(const std::string& address) const;

 private:
  std::string program_;
};

}  // namespace Platform
