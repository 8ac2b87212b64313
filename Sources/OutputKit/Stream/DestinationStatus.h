#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "OutputKit/Stream/OutputSize.h"
#include "OutputKit/Stream/OutputState.h"
#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// The published state of one destination of a running stream, which the stream output names
// `StreamOutput::Destination`. The destination's link keeps every field but the last three; the
// stream output fills those (the ceiling, the size it sends and that size's video bit rate) in
// the copies it publishes. Identified by `id`.
struct DestinationStatus {
  std::string id;
  std::string name;
  OutputState state = OutputState::idle();
  // What the link says about its state.
  std::optional<std::string> sentence;
  // The link publishes to the destination's backup address.
  bool onBackup = false;
  int reconnects = 0;
  // Pictures the link did not send.
  std::int64_t droppedPictures = 0;
  // Bytes waiting to be sent on the connection.
  std::int64_t waitingBytes = 0;
  // Bytes sent during the last second.
  std::int64_t sentLastSecond = 0;
  // The largest size the destination may be sent at.
  OutputSize ceiling = OutputSize::p1080;
  OutputSize size = OutputSize::p1080;
  // Bits a second of the encoder session of `size`.
  std::int64_t videoBitRate = 0;

  // A row with every field but the id and the name at its default.
  DestinationStatus(std::string id_, std::string name_)
      : id(std::move(id_)), name(std::move(name_)) {}

  bool operator==(const DestinationStatus&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    using Row = DestinationStatus;
    return StreamBase::describe(
        field("id", &Row::id), field("name", &Row::name), field("state", &Row::state),
        field("sentence", &Row::sentence), field("onBackup", &Row::onBackup),
        field("reconnects", &Row::reconnects), field("droppedPictures", &Row::droppedPictures),
        field("waitingBytes", &Row::waitingBytes), field("sentLastSecond", &Row::sentLastSecond),
        field("ceiling", &Row::ceiling), field("size", &Row::size),
        field("videoBitRate", &Row::videoBitRate));
  }
};

}  // namespace OutputKit
