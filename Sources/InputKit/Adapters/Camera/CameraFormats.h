#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "InputKit/Contract/InputRole.h"
#include "Platform/Capture/Camera/CaptureFormat.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// Which of a capture device's formats a camera or a switcher's capture card is set to, and how.
// A camera gets the largest picture that fits the canvas at 30 (or 29.97) frames a second with
// the frame rate fixed; a switcher gets a progressive picture chosen by size with the rate left
// to the device, and keeps the format it had while the device still offers it. Pure rules: the
// device's list goes in, the plan comes out.
struct CameraFormats {
  // Four-character codes are written most significant byte first, so 'YUYV' reads as it is
  // spelt (V4L2 keeps them the other way round: see `subtypeOf`).
  static bool isCompressed(std::uint32_t subtype);

  static const Platform::MediaTime thirty;  // 1/30 s
  static const Platform::MediaTime ntsc;    // 1001/30000 s
  static constexpr std::string_view interlaced =
      "Set your switcher or capture card to 1080p, not 1080i.";
  static constexpr std::string_view noFormat = "This device offers no picture Tessary can use.";

  struct RateRange {
    double min = 0;  // frames a second
    double max = 0;
    bool operator==(const RateRange&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("min", &RateRange::min), field("max", &RateRange::max));
    }
  };

  // One format of a device, at its place in the device's list.
  struct Candidate {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<RateRange> rates;  // in the device's order
    bool isNative = true;          // not one of the compressed subtypes
    std::uint32_t subtype = 0;
    bool isInterlaced = false;
    bool operator==(const Candidate&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(
          field("width", &Candidate::width), field("height", &Candidate::height),
          field("rates", &Candidate::rates), field("isNative", &Candidate::isNative),
          field("subtype", &Candidate::subtype), field("isInterlaced", &Candidate::isInterlaced));
    }
  };

  // What is recorded and shown of a chosen format.
  struct Format {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t subtype = 0;
    double maxRate = 0;  // the fastest rate of its ranges; 0 with none

    bool operator==(const Format&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("width", &Format::width), field("height", &Format::height),
                                  field("subtype", &Format::subtype),
                                  field("maxRate", &Format::maxRate));
    }

    // "1920 × 1080 'YUYV' up to 60.00 a second"; a byte above 127 becomes its Latin-1 letter.
    std::string words() const;
  };

  // Set the device to format `index` and fix its frame duration.
  struct Pinned {
    std::size_t index = 0;
    Platform::MediaTime duration;
    Format format;
    bool operator==(const Pinned&) const = default;
  };
  // Set the device to format `index`; the frame rate stays the device's.
  struct Unpinned {
    std::size_t index = 0;
    Format format;
    bool operator==(const Unpinned&) const = default;
  };
  // No capture; the sentence says why.
  struct Refused {
    std::string sentence;
    bool operator==(const Refused&) const = default;
  };
  // Leave the device in the format it has.
  struct SessionDefault {
    bool operator==(const SessionDefault&) const = default;
  };
  using Plan = std::variant<Pinned, Unpinned, Refused, SessionDefault>;

  struct Best {
    std::size_t index = 0;
    Platform::MediaTime frameDuration;
    bool operator==(const Best&) const = default;
  };

  // The device's formats as candidates, in its order; the subtype most significant byte first.
  static std::vector<Candidate> candidates(const std::vector<Platform::CaptureFormat>& formats);
  static std::uint32_t subtypeOf(std::uint32_t v4l2FourCC);

  // 1/30 s when any range admits 30 a second (±0.01), else 1001/30000 s when one admits 29.97.
  static std::optional<Platform::MediaTime> duration(const Candidate& candidate);
  static Format format(const Candidate& candidate);
  static std::optional<Best> best(const std::vector<Candidate>& candidates,
                                  const StreamBase::CanvasSize& canvas);
  static std::optional<std::size_t> switcherChoice(const std::vector<Candidate>& candidates,
                                                   const StreamBase::CanvasSize& canvas);
  static Plan plan(InputRole role, const std::vector<Candidate>& candidates,
                   const StreamBase::CanvasSize& canvas, const std::optional<Format>& keeping);
};

}  // namespace InputKit
