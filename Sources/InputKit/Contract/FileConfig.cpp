#include "InputKit/Contract/FileConfig.h"

namespace InputKit {

FileConfig::AtEnd FileConfig::standardAtEnd(double seconds, bool hasSound) {
  // A length that is not a number fails the comparison, so it is not short.
  const bool isShort = seconds <= 60;
  return isShort || !hasSound ? AtEnd::loop : AtEnd::hold;
}

}  // namespace InputKit
