/*
 * Turns a picture preset into its texts and numbers by table lookup. A preset's position indexes
 * parallel tables, so their order must match allCases, and a new preset needs an entry in each.
 */
#include "OutputKit/Stream/StreamQuality.h"

namespace OutputKit {

namespace {

constexpr std::array<std::string_view, 2> rawValues{"standard", "slowInternet"};
constexpr std::array<std::string_view, 2> names{"Standard 1080p", "Slow internet 720p"};
constexpr std::array<std::string_view, 2> meanings{
    "Sharp picture \u00B7 needs about 10 Mb/s upload",
    "Softer picture that holds up better \u00B7 needs about 5 Mb/s upload"};
constexpr std::array<std::int64_t, 2> videoBitRates{6'000'000, 3'000'000};
constexpr std::array<int, 2> maxHeights{1080, 720};

}  // namespace

std::optional<StreamQuality> StreamQuality::fromRawValue(std::string_view text) {
  for (const StreamQuality quality : allCases) {
    if (quality.rawValue() == text) return quality;
  }
  return std::nullopt;
}

std::string_view StreamQuality::rawValue() const { return rawValues[position()]; }

std::string_view StreamQuality::name() const { return names[position()]; }

std::string_view StreamQuality::meaning() const { return meanings[position()]; }

std::string StreamQuality::figures() const {
  // Whole-number division drops a fraction: a rate of 4,500,000 would read as 4.
  return std::to_string(videoBitRate() / 1'000'000) + " Mb/s picture";
}

std::int64_t StreamQuality::videoBitRate() const { return videoBitRates[position()]; }

StreamBase::CanvasSize StreamQuality::maxSize() const {
  const std::int64_t height = maxHeights[position()];
  // Multiplying first keeps the width exact: 720 × 16 is 11520, and a ninth of that is 1280.
  // Dividing 16 by 9 first would give 1.
  return StreamBase::CanvasSize(height * 16 / 9, height);
}

}  // namespace OutputKit
