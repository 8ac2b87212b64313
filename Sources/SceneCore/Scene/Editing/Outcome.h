#pragma once

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "SceneCore/Scene/Editing/Refusal.h"

namespace SceneCore {

// What one edit came to: the new state with the events it produced, in order, or the refusal
// that ended it, in which case the caller keeps the state it had.
template <class State, class Event>
struct Outcome {
  struct Done {
    State state;
    std::vector<Event> events;
  };

  std::variant<Done, Refusal> value;

  static Outcome done(State state, std::vector<Event> events) {
    return {Done{std::move(state), std::move(events)}};
  }
  static Outcome refused(Refusal refusal) { return {refusal}; }

  // The new state and its events; null when the edit was refused.
  const Done* ifDone() const { return std::get_if<Done>(&value); }
  // The refusal; absent when the edit was done.
  std::optional<Refusal> refusal() const {
    if (const auto* refusal = std::get_if<Refusal>(&value)) return *refusal;
    return std::nullopt;
  }
};

}  // namespace SceneCore
