#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "OutputKit/Recorder/GoodHighBest.h"

namespace OutputKit {

// The recording's sound presets, good, high and best. The recording is always stereo, so its
// sound bit rate is twice the rate per channel.
class SoundQuality : public GoodHighBest<SoundQuality> {
 public:
  static const std::array<SoundQuality, 3> allCases;

  std::string_view meaning() const;
  // Bits a second of one channel: 64,000, 96,000 or 128,000.
  int bitRatePerChannel() const { return 64'000 + 32'000 * static_cast<int>(position()); }
  // The stereo total, such as "192 kb/s stereo".
  std::string figures() const;

  bool operator==(const SoundQuality&) const = default;

 private:
  friend GoodHighBest;
  constexpr explicit SoundQuality(int position) : GoodHighBest(position) {}
};

inline constexpr std::array<SoundQuality, 3> SoundQuality::allCases{
    SoundQuality(0), SoundQuality(1), SoundQuality(2)};

static_assert(QualityChoice<SoundQuality>);

}  // namespace OutputKit
