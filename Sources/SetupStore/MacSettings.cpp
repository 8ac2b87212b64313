/*
 * Keeps the canvas size and the headroom checks as JSON values under two fixed keys of the
 * preferences. HeadroomChecks wraps the map so that its integer heights become member names when
 * written and are parsed back when read. Decoding is all or nothing: one bad member makes the
 * whole value read as absent, and the getters then give their defaults.
 */
#include "SetupStore/MacSettings.h"

#include <string>

#include "SetupStore/SetupNames.h"

namespace SetupStore {

namespace {

constexpr std::string_view canvasSizeKey = "canvasSize";
constexpr std::string_view headroomKey = "headroomChecks";

// The checks as JSON: member names are the heights in decimal.
struct HeadroomChecks {
  MacSettings::Headroom heights;

  StreamBase::Json encode() const {
    StreamBase::Json object = StreamBase::Json::object();
    for (const auto& [height, passed] : heights) object[std::to_string(height)] = passed;
    return object;
  }

  static HeadroomChecks decode(const StreamBase::Decoder& decoder) {
    decoder.require(decoder.json().is_object(),
                    "Expected to decode Dictionary but found another value.");
    HeadroomChecks checks;
    for (const auto& [name, member] : decoder.json().items()) {
      const std::optional<std::int64_t> height = SetupNames::decimal(name);
      decoder.require(height.has_value(), "Could not decode a height from a member name.");
      // "1080" and "01080" both parse to 1080; the member read later then replaces the earlier
      // one.
      checks.heights[*height] = decoder[name].boolean();
    }
    return checks;
  }
};

}  // namespace

StreamBase::CanvasSize MacSettings::canvasSize() const {
  return preferences_.value<StreamBase::CanvasSize>(canvasSizeKey)
      .value_or(StreamBase::CanvasSize::hd);
}

void MacSettings::setCanvasSize(const StreamBase::CanvasSize& size) {
  (void)preferences_.setValue(std::optional(size), canvasSizeKey);
}

MacSettings::Headroom MacSettings::headroom() const {
  const std::optional<HeadroomChecks> checks = preferences_.value<HeadroomChecks>(headroomKey);
  return checks ? checks->heights : Headroom{};
}

void MacSettings::setHeadroom(const Headroom& headroom) {
  (void)preferences_.setValue(std::optional(HeadroomChecks{headroom}), headroomKey);
}

// When the stored value does not decode, the change starts from an empty map, and writing it back
// replaces that value.
void MacSettings::changeHeadroom(const std::function<void(Headroom&)>& change) {
  Headroom checks = headroom();
  change(checks);
  setHeadroom(checks);
}

}  // namespace SetupStore
