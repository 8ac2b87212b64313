#pragma once

#include <functional>
#include <optional>
#include <unordered_set>
#include <variant>

#include "Platform/Time/MediaTime.h"
#include "SceneCore/Scene/Editing/SceneEvent.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// What an accepted program operation changed, so that nobody else has to compare states.
struct ProgramEvent {
  // A notice of a scene edit made through the program.
  struct SceneCase {
    SceneEvent event;
    bool operator==(const SceneCase&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("event", &SceneCase::event));
    }
  };
  // What Live shows changed: by a fade of `seconds` (absent for a cut) that began at `start`.
  struct LiveChangedCase {
    std::optional<double> seconds;
    Platform::MediaTime start;
    bool operator==(const LiveChangedCase&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("seconds", &LiveChangedCase::seconds),
                                  field("start", &LiveChangedCase::start));
    }
  };
  // Whether Live now differs from the saved scene it was taken from.
  struct LiveDiffersFromSavedCase {
    StreamBase::SceneID scene;
    bool differs;
    bool operator==(const LiveDiffersFromSavedCase&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("scene", &LiveDiffersFromSavedCase::scene),
                                  field("differs", &LiveDiffersFromSavedCase::differs));
    }
  };
  // The inputs whose pictures are on air now.
  struct OnAirCase {
    std::unordered_set<StreamBase::InputKey> inputs;
    bool operator==(const OnAirCase&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("inputs", &OnAirCase::inputs));
    }
  };
  // The program's hold switched on or off.
  struct HoldingCase {
    bool on;
    bool operator==(const HoldingCase&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("on", &HoldingCase::on));
    }
  };
  // A music break began or ended.
  struct MusicBreakCase {
    bool on;
    bool operator==(const MusicBreakCase&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("on", &MusicBreakCase::on));
    }
  };
  // What Next shows changed.
  struct NextChangedCase {
    bool operator==(const NextChangedCase&) const = default;
    static constexpr auto description() { return StreamBase::describe(); }
  };

  // In this order; the position is part of the hash.
  std::variant<SceneCase, LiveChangedCase, LiveDiffersFromSavedCase, OnAirCase, HoldingCase,
               MusicBreakCase, NextChangedCase>
      value;

  static ProgramEvent scene(SceneEvent event) { return {SceneCase{std::move(event)}}; }
  static ProgramEvent liveChanged(std::optional<double> seconds, Platform::MediaTime start) {
    return {LiveChangedCase{seconds, start}};
  }
  static ProgramEvent liveDiffersFromSaved(StreamBase::SceneID scene, bool differs) {
    return {LiveDiffersFromSavedCase{std::move(scene), differs}};
  }
  static ProgramEvent onAir(std::unordered_set<StreamBase::InputKey> inputs) {
    return {OnAirCase{std::move(inputs)}};
  }
  static ProgramEvent holding(bool on) { return {HoldingCase{on}}; }
  static ProgramEvent musicBreak(bool on) { return {MusicBreakCase{on}}; }
  static ProgramEvent nextChanged() { return {NextChangedCase{}}; }

  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  bool operator==(const ProgramEvent&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &ProgramEvent::value));
  }
};

}  // namespace SceneCore
