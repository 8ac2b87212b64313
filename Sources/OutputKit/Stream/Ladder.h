#pragma once

#include <cstdint>

#include "OutputKit/Stream/BitRateController.h"
#include "OutputKit/Stream/OutputSize.h"
#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// Steps one destination of a running stream between output sizes, once a second. Inside a size
// the bit rate moves through the size's bit-rate controller; the ladder steps down one size when
// the rate has stood at the floor for more than ten updates, the encoder falls behind, or the
// computer is hot above 1080p, and climbs one size (never above its ceiling) after a long clear
// spell at the ceiling's rate. A climb that is followed by a step down makes the next climb wait
// twice as long. Two size changes are at least 30 updates apart.
class Ladder {
 public:
  // Updates at the floor that may pass before a step down (the next one steps).
  static constexpr int floorSeconds = 10;
  // Clear updates a first climb needs.
  static constexpr int clearSeconds = 60;
  // Updates from one size change to the first that may change the size again.
  static constexpr int stepSeconds = 30;
  // Updates from a refusal to the first that may change the size again.
  static constexpr int refusedSeconds = 300;

  // One second of a destination's connection and of the machine.
  struct Reading {
    // Bytes waiting to go out on the connection now.
    std::int64_t queuedBytes = 0;
    // Bytes that went out on it in the last second.
    std::int64_t bytesSent = 0;
    // The encoder of the destination's size dropped more than 3 pictures in the last second.
    bool encoderBehind = false;
    // The computer is hot (a serious or critical thermal state).
    bool hot = false;

    bool operator==(const Reading&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(
          field("queuedBytes", &Reading::queuedBytes), field("bytesSent", &Reading::bytesSent),
          field("encoderBehind", &Reading::encoderBehind), field("hot", &Reading::hot));
    }
  };

  // What the destination is to be sent at.
  struct Step {
    OutputSize size;
    std::int64_t bitRate;

    bool operator==(const Step&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("size", &Step::size), field("bitRate", &Step::bitRate));
    }
  };

  // A ladder at its ceiling, at the ceiling's top rate. `scale` multiplies every size's bit
  // rates (finite and above 0; the program stops otherwise): 1 normally, the chosen video bit
  // rate over 6,000,000 when the settings name one.
  Ladder(OutputSize ceiling, bool changesSize, double scale = 1);

  // The once-a-second decision.
  Step update(const Reading& reading);
  // The size the ladder asked for cannot be encoded: go back to `size`, the size the
  // destination is still sent at, and change no size for the next 299 updates.
  void refused(OutputSize back);

  OutputSize ceiling() const { return ceiling_; }
  bool changesSize() const { return changesSize_; }
  OutputSize size() const { return size_; }
  std::int64_t bitRate() const { return controller_.bitRate(); }
  const BitRateController& controller() const { return controller_; }

  bool operator==(const Ladder&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("ceiling", &Ladder::ceiling_), field("changesSize", &Ladder::changesSize_),
        field("size", &Ladder::size_), field("scale", &Ladder::scale_),
        field("controller", &Ladder::controller_), field("atFloor", &Ladder::atFloor_),
        field("clear", &Ladder::clear_), field("sinceStep", &Ladder::sinceStep_),
        field("clearNeeded", &Ladder::clearNeeded_), field("climbed", &Ladder::climbed_));
  }

 private:
  // The controller of a size: its rates scaled (fractions dropped), starting from `bitRate`
  // pulled into that range.
  static BitRateController controllerOf(OutputSize size, double scale, std::int64_t bitRate);
  bool shouldStepDown(const Reading& reading) const;
  bool mayClimb(std::int64_t rate) const;
  // Moves to another size, keeping the bit rate where the two sizes' ranges overlap.
  void moveTo(OutputSize size);

  OutputSize ceiling_;
  bool changesSize_;
  OutputSize size_;
  double scale_;
  BitRateController controller_;
  int atFloor_ = 0;
  int clear_ = 0;
  int sinceStep_ = stepSeconds;
  int clearNeeded_ = clearSeconds;
  bool climbed_ = false;
};

}  // namespace OutputKit
