#pragma once

#include <functional>
#include <set>
#include <variant>

#include "StreamBase/InputKey.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace SoundKit {

// What the operator listens to: the program, one input on its own, or the program without
// some sources (an empty set leaves none out).
struct ListenChoice {
  struct Program {
    bool operator==(const Program&) const = default;
    static constexpr auto description() { return StreamBase::describe(); }
  };
  struct Input {
    StreamBase::InputKey key;
    bool operator==(const Input&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("key", &Input::key));
    }
  };
  struct ProgramWithout {
    std::set<StreamBase::SourceID> sources;
    bool operator==(const ProgramWithout&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("sources", &ProgramWithout::sources));
    }
  };

  // In this order; the position is part of the hash.
  std::variant<Program, Input, ProgramWithout> value;

  static ListenChoice program() { return {Program{}}; }
  static ListenChoice input(StreamBase::InputKey key) { return {Input{std::move(key)}}; }
  static ListenChoice programWithout(std::set<StreamBase::SourceID> sources) {
    return {ProgramWithout{std::move(sources)}};
  }

  // The input listened to, or null for the other choices.
  const StreamBase::InputKey* input() const {
    const auto* chosen = std::get_if<Input>(&value);
    return chosen == nullptr ? nullptr : &chosen->key;
  }
  // The sources left out of the program, or null for the other choices.
  const std::set<StreamBase::SourceID>* without() const {
    const auto* chosen = std::get_if<ProgramWithout>(&value);
    return chosen == nullptr ? nullptr : &chosen->sources;
  }

  bool operator==(const ListenChoice&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &ListenChoice::value));
  }
};

}  // namespace SoundKit
