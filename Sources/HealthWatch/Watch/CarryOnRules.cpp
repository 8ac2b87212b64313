#include "HealthWatch/Watch/HealthWatch.h"

namespace HealthWatch {

// A journal that cannot be written costs nothing on air, only the way back after a crash: the
// operator is told to look, in words that say what a crash would now mean.
std::vector<Alarm> HealthWatch::carryOn(const Readings& readings, double) {
  if (!readings.journalProblem) return {};
  return {Alarm(AlarmID::carryOn(), AlarmLevel::look,
                "This service could not be noted for a crash, so if Tessary stops now it cannot "
                "be carried on. (" +
                    *readings.journalProblem + ")",
                std::nullopt, std::nullopt)};
}

}  // namespace HealthWatch
