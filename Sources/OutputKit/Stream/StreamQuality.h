#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "OutputKit/Recorder/QualityChoice.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// The live stream's picture presets: a sharp 1080p one and a softer 720p one for slow
// connections, in that order, the sharp one recommended.
class StreamQuality : public QualityChoiceTexts<StreamQuality> {
 public:
  static const StreamQuality standard;
  static const StreamQuality slowInternet;
  static const std::array<StreamQuality, 2> allCases;

  static StreamQuality recommended() { return standard; }
  // Exactly "standard" or "slowInternet" (letter case counts); any other text gives nothing.
  static std::optional<StreamQuality> fromRawValue(std::string_view text);

  std::string_view rawValue() const;
  std::string_view name() const;
  std::string_view meaning() const;
  // The whole megabits of the video bit rate and " Mb/s picture", such as "6 Mb/s picture".
  std::string figures() const;
  // Bits a second: 6,000,000 or 3,000,000.
  std::int64_t videoBitRate() const;
  // The largest picture the preset streams: 1920 × 1080 or 1280 × 720.
  StreamBase::CanvasSize maxSize() const;

  bool operator==(const StreamQuality&) const = default;
  // A preset is its position, which also gives its hash.
  static constexpr auto description() {
    return StreamBase::describe(StreamBase::field("position", &StreamQuality::position_));
  }

 private:
  constexpr explicit StreamQuality(int position) : position_(position) {}
  std::size_t position() const { return static_cast<std::size_t>(position_); }

  int position_;
};

inline constexpr StreamQuality StreamQuality::standard{0};
inline constexpr StreamQuality StreamQuality::slowInternet{1};
inline constexpr std::array<StreamQuality, 2> StreamQuality::allCases{standard, slowInternet};

static_assert(QualityChoice<StreamQuality>);

}  // namespace OutputKit
