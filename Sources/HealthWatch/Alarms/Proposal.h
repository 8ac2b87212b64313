#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace HealthWatch {

// A one-click action offered with an alarm, either as its fix or as its dismissal; the studio
// carries it out when the operator presses its button. Equal when the same case with an equal
// payload.
class Proposal {
 public:
  using SourceID = StreamBase::SourceID;

  // In this order; the order is part of the hash.
  enum class Case {
    turnOn,
    soundOn,
    leaveOff,
    measureWithClap,
    startNewStream,
    reconnect,
    isSwitcher,
    meantToBe,
  };

  // Turn the source's sound on in the live mix.
  static Proposal turnOn(SourceID source) { return {Case::turnOn, std::move(source)}; }
  // Turn on the source's own sound setting.
  static Proposal soundOn(SourceID source) { return {Case::soundOn, std::move(source)}; }
  // Leave the source's sound as it is; the watch remembers the choice.
  static Proposal leaveOff(SourceID source) { return {Case::leaveOff, std::move(source)}; }
  // Open the clap measurement for the source.
  static Proposal measureWithClap(SourceID source) {
    return {Case::measureWithClap, std::move(source)};
  }
  // Restart the stream to the destination (by its id).
  static Proposal startNewStream(std::string destination) {
    Proposal proposal(Case::startNewStream);
    proposal.destination_ = std::move(destination);
    return proposal;
  }
  // Reconnect the source's input.
  static Proposal reconnect(SourceID source) { return {Case::reconnect, std::move(source)}; }
  // Give the source the switcher role.
  static Proposal isSwitcher(SourceID source) { return {Case::isSwitcher, std::move(source)}; }
  // The source's black picture is wanted; the watch remembers it.
  static Proposal meantToBe(SourceID source) { return {Case::meantToBe, std::move(source)}; }

  Case kind() const { return case_; }
  // The source every case but `startNewStream` acts on.
  const std::optional<SourceID>& source() const { return source_; }
  // The destination's id of `startNewStream`; absent for the other cases.
  const std::optional<std::string>& destination() const { return destination_; }

  // The text of the proposal's button.
  std::string_view label() const;

  bool operator==(const Proposal&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("case", &Proposal::case_),
                                field("source", &Proposal::source_),
                                field("destination", &Proposal::destination_));
  }

 private:
  explicit Proposal(Case kind) : case_(kind) {}
  Proposal(Case kind, SourceID source) : case_(kind), source_(std::move(source)) {}

  Case case_;
  std::optional<SourceID> source_;
  std::optional<std::string> destination_;
};

}  // namespace HealthWatch
