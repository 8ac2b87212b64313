#include "OutputKit/Recorder/SoundQuality.h"

#include "OutputKit/Recorder/PresetNames.h"

namespace OutputKit {

namespace {

constexpr std::array<std::string_view, 3> meanings{
    "Fine for speech", "Clear speech and music", "For music you will edit later"};

}  // namespace

SoundQuality SoundQuality::recommended() { return high; }

std::optional<SoundQuality> SoundQuality::fromRawValue(std::string_view text) {
  if (const auto position = PresetNames::position(text)) return SoundQuality(*position);
  return std::nullopt;
}

std::string_view SoundQuality::rawValue() const {
  return PresetNames::rawValues[static_cast<std::size_t>(position_)];
}

std::string_view SoundQuality::name() const {
  return PresetNames::names[static_cast<std::size_t>(position_)];
}

std::string_view SoundQuality::meaning() const {
  return meanings[static_cast<std::size_t>(position_)];
}

std::string SoundQuality::figures() const {
  return std::to_string(128 + 64 * position_) + " kb/s stereo";
}

}  // namespace OutputKit
