#pragma once

#include <QEasingCurve>

namespace QovVovividir::SlideSpring {

// The one motion of drag reordering: a damped spring that answers in 0.18 s with a damping
// fraction of 0.85, so rows slide aside and back with a barely visible overshoot.
inline constexpr double response = 0.18;
inline constexpr double damping = 0.85;

// How far along its way (0 at the start, 1 at rest) the spring is after `seconds`; exactly 1
// from `settled()` on.
double at(double seconds);

// When the spring is within a thousandth of its travel for good.
double settled();
int settledMilliseconds();

// The spring as the progress curve of an animation that lasts `settledMilliseconds()`.
QEasingCurve curve();

}  // namespace QovVovividir::SlideSpring
