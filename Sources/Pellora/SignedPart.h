#pragma once

#include <map>
#include <string>

namespace Pellora {

// Where one part's bytes go: a signed address of the storage and the header fields the upload
// must carry, as the clip service gave them (already checked: see ClipAnswers).
struct SignedPart {
  std::string url;
  std::map<std::string, std::string> headers;

  bool operator==(const SignedPart&) const = default;
};

}  // namespace Pellora
