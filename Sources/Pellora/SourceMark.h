#pragma once

#include <string>

namespace Pellora {

// Where a trimmed sermon was cut from: the whole recording's fingerprint and the stretch sent,
// in seconds from the recording's start.
struct SourceMark {
  std::string fingerprint;
  double start = 0;
  double end = 0;

  bool operator==(const SourceMark&) const = default;
};

}  // namespace Pellora
