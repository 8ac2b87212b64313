/*
 * Checks that an address is a web one, then runs the opener program with it and turns both kinds
 * of failure into a Failure.
 */
#include "Platform/WebAuth/BrowserOpener.h"

#include <algorithm>
#include <cctype>

#include "Platform/Process/ProcessRun.h"

namespace Platform {

namespace {

bool isWebAddress(const std::string& address) {
  std::string start = address.substr(0, 8);
  std::transform(start.begin(), start.end(), start.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return start.starts_with("https://") || start.starts_with("http://");
}

}  // namespace

BrowserOpener::BrowserOpener(std::string program) : program_(std::move(program)) {}

Expected<void> BrowserOpener::open(const std::string& address) const {
  if (!isWebAddress(address)) {
    return failed(std::make_error_code(std::errc::invalid_argument),
                  "Only a web page can be opened in the browser.");
  }
  const auto run = runProcess({program_, {address}, timeoutSeconds, 64 * 1024});
  if (!run) return failed(run.error());
  if (!run->end.succeeded()) {
    return failed(std::make_error_code(std::errc::io_error), "The browser could not be opened.");
  }
  return {};
}

}  // namespace Platform
