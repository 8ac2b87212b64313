#include "QovVovividir/Kit/Reorder/SlideSpring.h"

#include <cmath>
#include <numbers>

namespace QovVovividir::SlideSpring {

namespace {

const double natural = 2 * std::numbers::pi / response;         // undamped angular frequency
const double decay = damping * natural;                          // the envelope's rate
const double ringing = natural * std::sqrt(1 - damping * damping);  // damped angular frequency

qreal progress(qreal fraction) { return at(fraction * settled()); }

}  // namespace

double at(double seconds) {
  if (seconds <= 0) return 0;
  if (seconds >= settled()) return 1;
  return 1 - std::exp(-decay * seconds) *
                 (std::cos(ringing * seconds) + decay / ringing * std::sin(ringing * seconds));
}

double settled() {
  // The distance from rest is bounded by the envelope times 1/sqrt(1 - damping²).
  static const double seconds = std::log(1000 / std::sqrt(1 - damping * damping)) / decay;
  return seconds;
}

int settledMilliseconds() { return static_cast<int>(std::ceil(settled() * 1000)); }

QEasingCurve curve() {
  QEasingCurve spring;
  spring.setCustomType(&progress);
  return spring;
}

}  // namespace QovVovividir::SlideSpring
