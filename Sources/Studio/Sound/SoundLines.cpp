/*
 * Turns the engine's readings into meter rows: one function picks the inputs, another folds a
 * source's several readings into its loudest, and the last maps that to a fill on a decibel scale.
 */
#include <algorithm>
#include <cmath>

#include "Studio/Sound/SoundLine.h"

namespace Studio {

std::optional<float> SoundLines::level(const Levels& levels, const StreamBase::SourceID& id) {
  std::optional<float> loudest;
  for (const auto& [key, reading] : levels) {
    if (key.id != id) continue;
    // Replaced before std::max, whose result with a NaN depends on the order of its arguments.
    const float heard = std::isnan(reading.level) ? 0.0f : reading.level;
    loudest = std::max(loudest.value_or(heard), heard);
  }
  return loudest;
}

double SoundLines::fraction(float level) {
  // Also false for a level that is not a number.
  if (!(level > 0)) return 0;
  // Converts to decibels and maps the 60 dB range to 0 to 1: a level of 0.1 is -20 dB, so (-20 +
  // 60) / 60 gives about 0.67.
  const double full = (20 * std::log10(static_cast<double>(level)) + 60) / 60;
  return std::clamp(full, 0.0, 1.0);
}

std::vector<SoundLine> SoundLines::of(const Levels& levels,
                                      const std::vector<SavedInput>& catalogue,
                                      const IsRunning& isRunning) {
  std::vector<SoundLine> lines;
  const auto row = [&](const SavedInput& input) {
    lines.push_back({input.source(), input.name,
                     fraction(level(levels, input.source()).value_or(0.0f))});
  };
  for (const SavedInput& input : catalogue) {
    if (!input.hasPicture()) row(input);
  }
  for (const SavedInput& input : catalogue) {
    if (input.kind == SavedInput::Kind::webPage && isRunning(input.source())) row(input);
  }
  return lines;
}

}  // namespace Studio
