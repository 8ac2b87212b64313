/*
 * Turns numbers into steps and steps into their words. Both directions rest on the steps being
 * numbered from 1 without gaps and on the table standing in that same order, so a step that moves
 * in the enum must move in the table too.
 */
#include "QovVovividir/ThisSunday/Page/SundayStep.h"

namespace QovVovividir {

std::optional<SundayStep> sundayStep(std::int64_t number) {
  // Checked before the cast, which would itself accept a number that names no step: 0 and 8 give
  // none, 7 gives `ready`.
  if (number < 1 || number > static_cast<std::int64_t>(sundaySteps.size())) return std::nullopt;
  return static_cast<SundayStep>(number);
}

const SundayStepWords& words(SundayStep step) {
  // Built at the first call and kept until the program ends, so the returned references stay
  // valid.
  static const std::array<SundayStepWords, 7> table = {{
      {"This week's stream",
       "The words for YouTube and Facebook, and when the service starts. Copy them into each one "
       "yourself.",
       "Skip for now"},
      {"Where it goes", "Where the service goes. Keys stay in this computer's keyring.",
       std::nullopt},
      {"Slides and content",
       "Everything on screen this Sunday. Change anything here; you stay on this step.",
       "Skip, no changes"},
      {"Order of service", "Click a part to see what viewers will see.",
       "Skip, same as last week"},
      {"What people see", "One card per part. Tick each one that looks right.",
       "Skip, same as last week"},
      {"Check everything", "Fix what is amber. Look at the rest. We check again every minute.",
       std::nullopt},
      {"Ready", "A last look before you open Live.", std::nullopt},
  }};
  // Steps count from 1 and the table from 0: `check`, numbered 6, reads entry 5.
  return table[static_cast<std::size_t>(number(step) - 1)];
}

}  // namespace QovVovividir
