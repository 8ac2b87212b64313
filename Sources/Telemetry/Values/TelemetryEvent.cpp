/*
 * Translates the typed usage events into what is sent: a name and a set of properties. Both are
 * chosen by visiting the variant, with enumerations turned into their fixed strings by `wire`. The
 * two predicates sort events into steps to keep and trouble that releases them; no event is both.
 * The names and keys written here have to agree with the table in `allowed`, which the compiler
 * does not check.
 */
#include "Telemetry/Values/TelemetryEvent.h"

#include <algorithm>

#include "Telemetry/Values/TelemetryEventTexts.h"

namespace Telemetry {

namespace {

// Merges several lambdas into one visitor by bringing all their call operators into one overload
// set. As no visitor here has a catch-all, a case added to the variant without its own lambda does
// not compile.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

template <class Enum>
TelemetryValue wire(Enum value) {
  return TelemetryValue::text(std::string(wireText(value)));
}

}  // namespace

// The lambdas all return `const char*`, as `std::visit` needs one common type. The views point at
// string literals and so stay valid after the event is gone.
std::string_view TelemetryEvent::name() const {
  return std::visit(Overloaded{
                        [](const SignIn&) { return "sign_in"; },
                        [](const Terms&) { return "terms"; },
                        [](const ScreenViewed&) { return "screen_viewed"; },
                        [](const AddSource&) { return "add_source"; },
                        [](const GoLive&) { return "go_live"; },
                        [](const Take&) { return "take"; },
                        [](const AlarmShown&) { return "alarm_shown"; },
                        [](const AppLaunched&) { return "app_launched"; },
                        [](const ServiceEnded&) { return "service_ended"; },
                    },
                    value);
}

TelemetryProperties TelemetryEvent::properties() const {
  return std::visit(
      Overloaded{
          [](const SignIn& event) {
            return TelemetryProperties{{"step", wire(event.step)}};
          },
          [](const Terms& event) {
            return TelemetryProperties{{"step", wire(event.step)}};
          },
          [](const ScreenViewed& event) {
            TelemetryProperties properties{{"screen", wire(event.screen)}};
            // The key is left out altogether when there is no page, rather than sent with an empty
            // value.
            if (event.page) properties.emplace("page", wire(*event.page));
            return properties;
          },
          [](const AddSource& event) {
            TelemetryProperties properties{{"step", wire(event.step)}};
            if (event.kind) properties.emplace("kind", wire(*event.kind));
            return properties;
          },
          [](const GoLive& event) {
            // The count of destinations is held to a single digit: 12 is sent as 9, and −1 as 0.
            return TelemetryProperties{
                {"outcome", wire(event.outcome)},
                {"recording", TelemetryValue::flag(event.recording)},
                {"destinations",
                 TelemetryValue::number(std::clamp<std::int64_t>(event.destinations, 0, 9))}};
          },
          [](const Take& event) {
            return TelemetryProperties{{"style", wire(event.style)}};
          },
          [](const AlarmShown& event) {
            return TelemetryProperties{{"kind", wire(event.kind)}, {"level", wire(event.level)}};
          },
          [](const AppLaunched&) { return TelemetryProperties{}; },
          [](const ServiceEnded&) { return TelemetryProperties{}; },
      },
      value);
}

bool TelemetryEvent::isBreadcrumb() const {
  if (std::holds_alternative<ScreenViewed>(value) || std::holds_alternative<Take>(value)) {
    return true;
  }
  // The closing steps, added and cancelled, are outcomes rather than steps on the way, so they are
  // not breadcrumbs.
  if (const auto* add = std::get_if<AddSource>(&value)) {
    return add->step != AddStep::added && add->step != AddStep::cancelled;
  }
  return false;
}

// Only a failed sign-in, a refused start and an alarm of level fix count; an alarm of level look
// does not.
bool TelemetryEvent::isTrouble() const {
  if (const auto* signIn = std::get_if<SignIn>(&value)) return signIn->step == SignInStep::failed;
  if (const auto* goLive = std::get_if<GoLive>(&value)) {
    return goLive->outcome == GoLiveOutcome::refused;
  }
  if (const auto* alarm = std::get_if<AlarmShown>(&value)) return alarm->level == AlarmLevel::fix;
  return false;
}

// Built once on first use, and the reference stays valid from then on. `std::less<>` allows a
// lookup with the `std::string_view` from `name` without building a string. An empty set marks a
// known event without properties, unlike a name that is absent.
const std::map<std::string, std::set<std::string>, std::less<>>& TelemetryEvent::allowed() {
  static const std::map<std::string, std::set<std::string>, std::less<>> table{
      {"app_launched", {}},
      {"service_ended", {}},
      {"sign_in", {"step"}},
      {"terms", {"step"}},
      {"screen_viewed", {"screen", "page"}},
      {"add_source", {"step", "kind"}},
      {"go_live", {"outcome", "recording", "destinations"}},
      {"take", {"style"}},
      {"alarm_shown", {"kind", "level"}},
  };
  return table;
}

}  // namespace Telemetry
