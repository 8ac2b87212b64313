#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "OutputKit/Recorder/GoodHighBest.h"
#include "OutputKit/Recorder/SoundQuality.h"

namespace OutputKit {

// The recording's picture presets, good, high and best, each with the video bit rate of a
// recording of 1080 lines or fewer.
class RecordingQuality : public GoodHighBest<RecordingQuality> {
 public:
  static const std::array<RecordingQuality, 3> allCases;

  std::string_view meaning() const;
  // Bits a second at 1080 lines or fewer: 8,000,000, 16,000,000 or 25,000,000.
  int videoBitRate() const;
  // The bit rate for a picture of that many lines: 1.8 times it above 1080 lines, 3 times it
  // above 1440; never less than `videoBitRate()`.
  int videoBitRate(int height) const;
  // Such as "16 Mb/s · about 7 GB per hour", always at the 1080-line rate.
  std::string figures(SoundQuality sound) const;

  bool operator==(const RecordingQuality&) const = default;

 private:
  friend GoodHighBest;
  constexpr explicit RecordingQuality(int position) : GoodHighBest(position) {}
};

inline constexpr std::array<RecordingQuality, 3> RecordingQuality::allCases{
    RecordingQuality(0), RecordingQuality(1), RecordingQuality(2)};

static_assert(QualityChoice<RecordingQuality>);

}  // namespace OutputKit
