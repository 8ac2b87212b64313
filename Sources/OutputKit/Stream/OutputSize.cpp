/*
 * Maps between heights, canvases and JSON numbers and the four sizes, and picks the size a
 * destination may use. Rates, names and neighbours are all looked up through a size's index in the
 * ascending list of cases.
 */
#include "OutputKit/Stream/OutputSize.h"

#include <algorithm>
#include <string>

namespace OutputKit {

namespace {

// These three tables are indexed by position(), so their entries must stay in the order of
// allCases.
constexpr std::array<std::string_view, 4> names{"720p", "1080p", "2K", "4K"};
constexpr std::array<int, 4> bitRates{3'000'000, 6'000'000, 12'000'000, 24'000'000};
constexpr std::array<int, 4> floors{1'000'000, 3'000'000, 7'000'000, 12'000'000};

}  // namespace

std::optional<OutputSize> OutputSize::fromRawValue(std::int64_t height) {
  for (const OutputSize size : allCases) {
    if (size.height_ == height) return size;
  }
  return std::nullopt;
}

std::optional<OutputSize> OutputSize::fromCanvas(const StreamBase::CanvasSize& canvas) {
  for (const OutputSize size : canvases) {
    if (size.size() == canvas) return size;
  }
  return std::nullopt;
}

OutputSize OutputSize::fitting(const StreamBase::CanvasSize& canvas) {
  // Going from the largest down makes the first match the answer: a canvas 1200 lines high gives
  // 1080p.
  for (auto each = allCases.rbegin(); each != allCases.rend(); ++each) {
    if (each->height_ <= canvas.height) return *each;
  }
  return p720;
}

OutputSize OutputSize::ceiling(std::optional<OutputSize> chosen,
                               const StreamBase::CanvasSize& canvas, OutputSize platform) {
  // With nothing chosen, a 2160-line canvas and a 1440-line platform still give 1080p, so going
  // higher takes an explicit choice.
  return std::min({chosen.value_or(p1080), fitting(canvas), platform});
}

StreamBase::CanvasSize OutputSize::size() const {
  // Multiplying before dividing keeps the integer arithmetic exact for these heights: 1440 * 16 /
  // 9 = 2560.
  return StreamBase::CanvasSize(std::int64_t{height_} * 16 / 9, height_);
}

std::string_view OutputSize::name() const { return names[position()]; }

int OutputSize::bitRate() const { return bitRates[position()]; }

int OutputSize::floor() const { return floors[position()]; }

std::optional<OutputSize> OutputSize::smaller() const {
  // The index is unsigned, so subtracting 1 from 0 would wrap round to a huge one.
  if (position() == 0) return std::nullopt;
  return allCases[position() - 1];
}

std::optional<OutputSize> OutputSize::larger() const {
  if (position() + 1 == allCases.size()) return std::nullopt;
  return allCases[position() + 1];
}

StreamBase::Json OutputSize::encode() const { return StreamBase::Json(height_); }

OutputSize OutputSize::decode(const StreamBase::Decoder& decoder) {
  const auto height = decoder.decode<std::int64_t>();
  const std::optional<OutputSize> size = fromRawValue(height);
  if (!size) {
    decoder.fail(StreamBase::DecodingError::Kind::dataCorrupted,
                 "Cannot initialize OutputSize from invalid Int value " + std::to_string(height));
  }
  return *size;
}

std::size_t OutputSize::position() const {
  return static_cast<std::size_t>(std::ranges::find(allCases, *this) - allCases.begin());
}

}  // namespace OutputKit
