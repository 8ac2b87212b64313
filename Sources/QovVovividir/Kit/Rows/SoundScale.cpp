/*
 * Converts between linear levels, decibels, fractions of a control's width and whole slider steps.
 * Levels go through `decibels` and are then placed linearly on a scale, with `unit` holding the
 * result within 0 … 1.
 */
#include "QovVovividir/Kit/Rows/SoundScale.h"

#include <algorithm>
#include <cmath>

namespace QovVovividir::SoundScale {

namespace {

constexpr double quietest = -60;
constexpr double loudestGain = 6;
// Slider positions up to this are silence, so the left end is truly off.
constexpr double silentBelow = 0.001;

double decibels(double level) { return 20 * std::log10(level); }

// Within 0 … 1, anything that is not a number at 0.
double unit(double value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0); }

}  // namespace

QString words(double level, bool on) {
  if (!on || !std::isfinite(level) || level <= 0) return QStringLiteral("Off");
  // Rounding to an integer avoids a "-0": −0.3 dB reads "0", and a level of 0.5, about −6.02 dB,
  // reads "-6".
  const long long rounded = std::llround(std::round(decibels(level)));
  return rounded >= 1 ? QStringLiteral("+%1").arg(rounded) : QString::number(rounded);
}

double meterFraction(std::optional<float> reading) {
  if (!reading || !std::isfinite(*reading) || *reading <= 0) return 0;
  // A reading of 0.5 gives (−6.02 + 60) / 60, about 0.90.
  return unit((decibels(*reading) - quietest) / -quietest);
}

double position(double level) {
  // Zero and below leave early, as their logarithm is no finite number; infinity goes on and is
  // clamped to 1.
  if (std::isnan(level) || level <= 0) return 0;
  return unit((decibels(level) - quietest) / (loudestGain - quietest));
}

double level(double position) {
  const double at = unit(position);
  if (at <= silentBelow) return 0;
  // The inverse of `position`: 0.5 gives 66 × 0.5 − 60 = −27 dB, a gain of about 0.045.
  const double gain = (loudestGain - quietest) * at + quietest;
  if (gain <= quietest) return 0;
  return std::pow(10.0, gain / 20);
}

int sliderValue(double position) {
  // Unity gain, at 60/66, lands on step 909; one step is 0.066 dB, so a trip through the slider
  // can shift a gain slightly.
  return static_cast<int>(std::round(unit(position) * sliderSteps));
}

double sliderPosition(int value) {
  return static_cast<double>(std::clamp(value, 0, sliderSteps)) / sliderSteps;
}

}  // namespace QovVovividir::SoundScale
