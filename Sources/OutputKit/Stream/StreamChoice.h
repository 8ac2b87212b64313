#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Stream/OutputSize.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// Before going live: which size each chosen destination gets from the measured upload speed,
// and one plain sentence about the connection. At most 70 % of the upload goes to the stream,
// sizes are taken away from the largest destinations first, and no destination is offered more
// than the canvas holds or its platform accepts; without a measurement, 1080p at most.
class StreamChoice {
 public:
  StreamChoice() = delete;

  // The part of the measured upload the stream may use.
  static constexpr double uploadShare = 0.7;

  // Bits a second one destination at the size needs: its bit rate and the sound's.
  static std::int64_t needs(OutputSize size);

  struct Destination {
    std::string id;
    // The name shown to the operator.
    std::string name;
    // The largest size the destination's platform accepts.
    OutputSize platform;

    bool operator==(const Destination&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("id", &Destination::id), field("name", &Destination::name),
                                  field("platform", &Destination::platform));
    }
  };

  struct Offer {
    // The offered size of every destination, by id.
    std::map<std::string, OutputSize> sizes;
    std::optional<std::string> sentence;
    // Bits a second the offered sizes need together.
    std::int64_t total = 0;

    bool operator==(const Offer&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("sizes", &Offer::sizes),
                                  field("sentence", &Offer::sentence),
                                  field("total", &Offer::total));
    }
  };

  // The offer for the destinations, in their order (which orders the names in the sentence and
  // settles ties), from `upload` in bits a second (nothing when it was not measured). A
  // destination whose id an earlier one already has is left out.
  static Offer offer(std::optional<std::int64_t> upload, const StreamBase::CanvasSize& canvas,
                     const std::vector<Destination>& destinations);
};

}  // namespace OutputKit
