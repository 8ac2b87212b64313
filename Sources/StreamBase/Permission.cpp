/*
 * Converts permissions to and from text through the one `caseTexts` table, so both directions
 * agree.
 */
#include "StreamBase/Permission.h"

namespace StreamBase {

std::string_view rawValue(Permission permission) { return caseTexts<Permission>.text(permission); }

std::optional<Permission> permissionFromRawValue(std::string_view text) {
  return caseTexts<Permission>.value(text);
}

}  // namespace StreamBase
