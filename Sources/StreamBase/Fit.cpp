/*
 * Converts fits to and from their names through the shared caseTexts<Fit> table.
 */
#include "StreamBase/Fit.h"

namespace StreamBase {

std::string_view rawValue(Fit fit) { return caseTexts<Fit>.text(fit); }

std::optional<Fit> fitFromRawValue(std::string_view text) { return caseTexts<Fit>.value(text); }

}  // namespace StreamBase
