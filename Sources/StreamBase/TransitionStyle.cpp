/*
 * Converts transition styles to and from text, both ways through the same `caseTexts` table.
 */
#include "StreamBase/TransitionStyle.h"

namespace StreamBase {

std::string_view rawValue(TransitionStyle style) { return caseTexts<TransitionStyle>.text(style); }

std::optional<TransitionStyle> transitionStyleFromRawValue(std::string_view text) {
  return caseTexts<TransitionStyle>.value(text);
}

}  // namespace StreamBase
