#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "HealthWatch/Alarms/HealthState.h"
#include "Platform/Files/Url.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace Studio {

// One row of the check list shown before a service: a traffic light, a heading, one sentence and
// at most one button. Identified by `id`; compared and hashed over every field.
struct SundayCheck {
  // What the row's button does on the check screens.
  struct Action {
    // Ask for that destination's stream key.
    struct AddKey {
      std::string destination;
      bool operator==(const AddKey&) const = default;
      static constexpr std::string_view caseName = "addKey";
      static constexpr auto description() {
        return StreamBase::describe(StreamBase::field("destination", &AddKey::destination));
      }
    };
    // Test that destination's connection again.
    struct TestConnect {
      std::string destination;
      bool operator==(const TestConnect&) const = default;
      static constexpr std::string_view caseName = "testConnect";
      static constexpr auto description() {
        return StreamBase::describe(StreamBase::field("destination", &TestConnect::destination));
      }
    };
    struct TurnOn {
      StreamBase::SourceID input;
      bool operator==(const TurnOn&) const = default;
      static constexpr std::string_view caseName = "turnOn";
      static constexpr auto description() {
        return StreamBase::describe(StreamBase::field("input", &TurnOn::input));
      }
    };
    struct Reconnect {
      StreamBase::SourceID input;
      bool operator==(const Reconnect&) const = default;
      static constexpr std::string_view caseName = "reconnect";
      static constexpr auto description() {
        return StreamBase::describe(StreamBase::field("input", &Reconnect::input));
      }
    };
    // The operator confirms that the cameras point the right way.
    struct LooksRight {
      bool operator==(const LooksRight&) const = default;
      static constexpr std::string_view caseName = "looksRight";
      static constexpr auto description() { return StreamBase::describe(); }
    };
    // Open the page in the web browser.
    struct Open {
      Platform::Url page;
      bool operator==(const Open&) const = default;
      static constexpr std::string_view caseName = "open";
      static constexpr auto description() {
        return StreamBase::describe(StreamBase::field("page", &Open::page));
      }
    };
    // Go to the content step of This Sunday.
    struct Content {
      bool operator==(const Content&) const = default;
      static constexpr std::string_view caseName = "content";
      static constexpr auto description() { return StreamBase::describe(); }
    };
    // Make the countdown reach zero when the service starts.
    struct CountdownToStart {
      bool operator==(const CountdownToStart&) const = default;
      static constexpr std::string_view caseName = "countdownToStart";
      static constexpr auto description() { return StreamBase::describe(); }
    };

    std::variant<AddKey, TestConnect, TurnOn, Reconnect, LooksRight, Open, Content,
                 CountdownToStart>
        value;

    static Action addKey(std::string id) { return {AddKey{std::move(id)}}; }
    static Action testConnect(std::string id) { return {TestConnect{std::move(id)}}; }
    static Action turnOn(StreamBase::SourceID input) { return {TurnOn{std::move(input)}}; }
    static Action reconnect(StreamBase::SourceID input) { return {Reconnect{std::move(input)}}; }
    static Action looksRight() { return {LooksRight{}}; }
    static Action open(Platform::Url page) { return {Open{std::move(page)}}; }
    static Action content() { return {Content{}}; }
    static Action countdownToStart() { return {CountdownToStart{}}; }

    bool operator==(const Action&) const = default;
    static constexpr auto description() {
      return StreamBase::describe(StreamBase::field("value", &Action::value));
    }
  };

  std::string id = {};
  HealthWatch::HealthState state = HealthWatch::HealthState::look;
  std::string title = {};
  std::string sentence = {};
  // None: the row has no button.
  std::optional<Action> action = std::nullopt;
  // The button's label; empty without an action, except on a destination that passed its test.
  std::string actionTitle = {};
  // The row belongs to the short list: what would stop the broadcast.
  bool isShort = false;
  // A sound source whose level meter the row shows.
  std::optional<StreamBase::SourceID> meter = std::nullopt;
  // Inputs whose live pictures the row shows.
  std::vector<StreamBase::SourceID> pictures = {};

  bool operator==(const SundayCheck&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("id", &SundayCheck::id), field("state", &SundayCheck::state),
        field("title", &SundayCheck::title), field("sentence", &SundayCheck::sentence),
        field("action", &SundayCheck::action), field("actionTitle", &SundayCheck::actionTitle),
        field("isShort", &SundayCheck::isShort), field("meter", &SundayCheck::meter),
        field("pictures", &SundayCheck::pictures));
  }
};

}  // namespace Studio
