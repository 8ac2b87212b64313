#pragma once

#include <string>
#include <string_view>

namespace Studio {

// The two parts of an NDI source's name as the NDI runtime reports it, "MACHINE (Source)",
// lower-cased so that they compare without regard to case. A name that does not end in ")"
// or has no " (" is both parts whole; otherwise the machine is what comes before the first
// " (" and the source what follows it, without the closing ")".
struct NDIName {
  std::string machine;
  std::string source;

  static NDIName of(std::string_view name);
  bool operator==(const NDIName&) const = default;
};

}  // namespace Studio
