/*
 * Both directions read the one caseTexts table in the header, so writing and reading cannot
 * disagree.
 */
#include "InputKit/Contract/InputRole.h"

namespace InputKit {

std::string_view rawValue(InputRole role) { return StreamBase::caseTexts<InputRole>.text(role); }

std::optional<InputRole> inputRoleFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<InputRole>.value(text);
}

}  // namespace InputKit
