#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "StreamBase/InputHealth.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace HealthWatch {

// One picture source drawn on Live or on Next, as the watch reads it once a second; the
// readings name it `Readings::Picture`.
struct PictureReading {
  // The side on which the source is drawn.
  enum class Place { live, next };

  StreamBase::SourceID id;
  std::string name;  // as the operator knows it
  Place place;
  StreamBase::InputHealth health;
  bool isCamera;    // a camera, and not a switcher
  bool isSwitcher;  // the source has the switcher role
  // Whether the last sampled picture was black; absent until a picture is sampled.
  std::optional<bool> isBlack;
  // The signature of the last sampled picture; absent until a picture is sampled.
  std::optional<std::uint64_t> look;
  // Seconds by which the source's pictures arrive late (the 95th percentile); absent until a
  // picture has arrived.
  std::optional<double> lag;

  // The arguments do not run in the order of the fields.
  PictureReading(StreamBase::SourceID id_, std::string name_, Place place_,
                 StreamBase::InputHealth health_, bool isCamera_,
                 std::optional<std::uint64_t> look_, std::optional<double> lag_, bool isSwitcher_,
                 std::optional<bool> isBlack_)
      : id(std::move(id_)),
        name(std::move(name_)),
        place(place_),
        health(std::move(health_)),
        isCamera(isCamera_),
        isSwitcher(isSwitcher_),
        isBlack(isBlack_),
        look(look_),
        lag(lag_) {}

  bool operator==(const PictureReading&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    using Row = PictureReading;
    return StreamBase::describe(
        field("id", &Row::id), field("name", &Row::name), field("place", &Row::place),
        field("health", &Row::health), field("isCamera", &Row::isCamera),
        field("isSwitcher", &Row::isSwitcher), field("isBlack", &Row::isBlack),
        field("look", &Row::look), field("lag", &Row::lag));
  }
};

}  // namespace HealthWatch
