#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "StreamBase/CanvasSize.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// The four 16:9 picture sizes a program is sent or recorded at, 720p, 1080p, 2K and 4K, named
// by their height in lines and ordered by it. Each carries the video bit rate a stream at that
// size aims for and the lowest one it may fall to (bits a second, sound not included). In JSON
// a size is its bare height, such as 1080.
class OutputSize {
 public:
  static const OutputSize p720;
  static const OutputSize p1080;
  static const OutputSize p1440;
  static const OutputSize p2160;
  // Ascending: 720p, 1080p, 2K, 4K.
  static const std::array<OutputSize, 4> allCases;
  // The sizes offered as the program's canvas: 1080p, 2K, 4K. 720p is never a canvas.
  static const std::array<OutputSize, 3> canvases;

  // The size of exactly that height; nothing for any other number.
  static std::optional<OutputSize> fromRawValue(std::int64_t height);
  // The member of `canvases` whose picture is exactly the canvas; nothing when none is.
  static std::optional<OutputSize> fromCanvas(const StreamBase::CanvasSize& canvas);
  // The largest size no taller than the canvas (its width plays no part); 720p when even 720
  // lines do not fit.
  static OutputSize fitting(const StreamBase::CanvasSize& canvas);
  // The largest size a destination may be sent at: the smallest of the size chosen for it
  // (1080p when none was), the size fitting the canvas and the platform's largest.
  static OutputSize ceiling(std::optional<OutputSize> chosen, const StreamBase::CanvasSize& canvas,
                            OutputSize platform);

  // The height in lines.
  constexpr int rawValue() const { return height_; }
  // Width height × 16 / 9 (whole pixels) by the height.
  StreamBase::CanvasSize size() const;
  // "720p", "1080p", "2K" or "4K".
  std::string_view name() const;
  int bitRate() const;
  int floor() const;
  // The next size down or up; nothing beyond 720p or 4K.
  std::optional<OutputSize> smaller() const;
  std::optional<OutputSize> larger() const;

  friend constexpr bool operator==(OutputSize, OutputSize) = default;
  friend constexpr std::strong_ordering operator<=>(OutputSize, OutputSize) = default;

  // The hash comes from the height; the JSON is the bare height, not an object of it.
  static constexpr auto description() {
    return StreamBase::describe(StreamBase::field("height", &OutputSize::height_));
  }
  StreamBase::Json encode() const;
  static OutputSize decode(const StreamBase::Decoder& decoder);

 private:
  constexpr explicit OutputSize(int height) : height_(height) {}
  std::size_t position() const;

  int height_;
};

inline constexpr OutputSize OutputSize::p720{720};
inline constexpr OutputSize OutputSize::p1080{1080};
inline constexpr OutputSize OutputSize::p1440{1440};
inline constexpr OutputSize OutputSize::p2160{2160};
inline constexpr std::array<OutputSize, 4> OutputSize::allCases{p720, p1080, p1440, p2160};
inline constexpr std::array<OutputSize, 3> OutputSize::canvases{p1080, p1440, p2160};

}  // namespace OutputKit
