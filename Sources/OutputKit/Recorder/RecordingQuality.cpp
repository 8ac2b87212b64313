/*
 * Looks up a preset's wording and bit rate by its position, then scales the rate for taller
 * pictures or turns it into an estimate of file size.
 */
#include "OutputKit/Recorder/RecordingQuality.h"

#include <cmath>
#include <cstdint>

namespace OutputKit {

namespace {

// Indexed by `position()`, so both tables must keep the order of `allCases`.
constexpr std::array<std::string_view, 3> meanings{"Smaller files, fine for watching again",
                                                   "Looks sharp, good for clips",
                                                   "Most detail for editing, large files"};
constexpr std::array<int, 3> videoBitRates{8'000'000, 16'000'000, 25'000'000};

}  // namespace

std::string_view RecordingQuality::meaning() const { return meanings[position()]; }

int RecordingQuality::videoBitRate() const { return videoBitRates[position()]; }

int RecordingQuality::videoBitRate(int height) const {
  const std::int64_t rate = videoBitRate();
  if (height <= 1080) return videoBitRate();
  // Multiplying before dividing keeps 1.8 exact in whole numbers: 25,000,000 * 18 / 10 is
  // 45,000,000.
  return static_cast<int>(rate * (height <= 1440 ? 18 : 30) / 10);
}

std::string RecordingQuality::figures(SoundQuality sound) const {
  const int megabits = videoBitRate() / 1'000'000;
  const double bytesPerSecond =
      static_cast<double>(videoBitRate() + 2 * sound.bitRatePerChannel()) / 8;
  // At 16,000,000 bits with sound at 128,000 a channel, 2,032,000 bytes a second make about 7.3
  // GB, shown as 7.
  const auto gigabytesAnHour = static_cast<long long>(std::round(bytesPerSecond * 3600 / 1e9));
  return std::to_string(megabits) + " Mb/s \u00B7 about " + std::to_string(gigabytesAnHour) +
         " GB per hour";
}

}  // namespace OutputKit
