#pragma once

#include <QString>

#include <optional>

namespace QovVovividir::SoundScale {

// The decibel scales of the sound controls. A meter spans −60 dBFS (empty) to 0 dBFS (full); a
// volume slider spans −60 dB at its left end to +6 dB at its right, so unity gain sits at
// 60/66 of its width. Every map takes any number: what is not a number counts as 0, and a
// result always lies within its scale.

// Above this fraction of full scale (about −4.8 dBFS) a level bar turns amber.
inline constexpr double loudMark = 0.92;
// The steps of a slider over positions 0 … 1.
inline constexpr int sliderSteps = 1000;

// "Off" when `on` is false or the linear level is 0 or less; otherwise the level in whole
// decibels, with a plus sign from +1 up ("+6", "0", "-6").
QString words(double level, bool on);

// The bar's fill for a meter's linear reading: 0 for none, for a reading that is not a
// positive finite number, and at −60 dBFS and below; 1 at 0 dBFS and above.
double meterFraction(std::optional<float> reading);

// The slider position of a saved linear gain: 0 for a gain of 0 or less, 1 at +6 dB and above.
double position(double level);
// The linear gain of a slider position: silent at 0.001 and below.
double level(double position);

// A position as the slider's whole step, and back.
int sliderValue(double position);
double sliderPosition(int value);

}  // namespace QovVovividir::SoundScale
