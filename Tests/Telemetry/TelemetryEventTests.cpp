/*
 * Pins down what telemetry events put on the wire. A table pairs events from the factory functions
 * with the name, properties and class expected of them, and one test walks it, also holding each
 * event's keys against the set allowed for its name. The remaining tests fix the texts of enum
 * cases, the contents of the allowed table and the JSON form of TelemetryValue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StreamBase/Coding/Json.h"
#include "Telemetry/Values/TelemetryEvent.h"
#include "Telemetry/Values/TelemetryEventTexts.h"

namespace {

using StreamBase::Json;
using Telemetry::TelemetryEvent;
using Telemetry::TelemetryValue;
using Event = TelemetryEvent;

// Member order carries no meaning.
nlohmann::json unordered(const Json& value) { return nlohmann::json::parse(value.dump()); }

// An ordinary event is one for which isBreadcrumb and isTrouble both answer false. With one Kind
// per row, no event in the table may be both.
enum class Kind { ordinary, breadcrumb, trouble };

struct Case {
  TelemetryEvent event;
  std::string name;
  Json properties;
  Kind kind;
};

// Every case once, and the choices that decide a property or a class.
std::vector<Case> cases() {
  // The class can hang on an argument and not just on the name: sign_in turns to trouble with
  // failed, go_live with refused and alarm_shown with level fix, while add_source is a breadcrumb
  // for opened and name but ordinary once added or cancelled. Destinations are held within 0 to 9,
  // so 12 is sent as 9 and -1 as 0. A choice not given, such as a page for the live screen, leaves
  // its key out.
  return {
      {Event::signIn(Event::SignInStep::started), "sign_in", {{"step", "started"}}, Kind::ordinary},
      {Event::signIn(Event::SignInStep::signUpStarted),
       "sign_in",
       {{"step", "sign_up_started"}},
       Kind::ordinary},
      {Event::signIn(Event::SignInStep::signedOut),
       "sign_in",
       {{"step", "signed_out"}},
       Kind::ordinary},
      {Event::signIn(Event::SignInStep::ended), "sign_in", {{"step", "ended"}}, Kind::ordinary},
      {Event::signIn(Event::SignInStep::failed), "sign_in", {{"step", "failed"}}, Kind::trouble},
      {Event::terms(Event::TermsStep::accepted), "terms", {{"step", "accepted"}}, Kind::ordinary},
      {Event::screen(Event::Screen::live), "screen_viewed", {{"screen", "live"}}, Kind::breadcrumb},
      {Event::screen(Event::Screen::prepare, Event::PreparePage::holdingSlide),
       "screen_viewed",
       {{"screen", "prepare"}, {"page", "holdingSlide"}},
       Kind::breadcrumb},
      {Event::addSource(Event::AddStep::opened),
       "add_source",
       {{"step", "opened"}},
       Kind::breadcrumb},
      {Event::addSource(Event::AddStep::name), "add_source", {{"step", "name"}}, Kind::breadcrumb},
      {Event::addSource(Event::AddStep::added, Event::SourceKind::googleSlides),
       "add_source",
       {{"step", "added"}, {"kind", "googleSlides"}},
       Kind::ordinary},
      {Event::addSource(Event::AddStep::cancelled, Event::SourceKind::ndi),
       "add_source",
       {{"step", "cancelled"}, {"kind", "ndi"}},
       Kind::ordinary},
      {Event::goLive(Event::GoLiveOutcome::started, true, 12),
       "go_live",
       {{"outcome", "started"}, {"recording", true}, {"destinations", 9}},
       Kind::ordinary},
      {Event::goLive(Event::GoLiveOutcome::started, false, -1),
       "go_live",
       {{"outcome", "started"}, {"recording", false}, {"destinations", 0}},
       Kind::ordinary},
      {Event::goLive(Event::GoLiveOutcome::refused, false, 3),
       "go_live",
       {{"outcome", "refused"}, {"recording", false}, {"destinations", 3}},
       Kind::trouble},
      {Event::take(Event::TakeStyle::cut), "take", {{"style", "cut"}}, Kind::breadcrumb},
      {Event::alarm(Event::AlarmKind::hot, Event::AlarmLevel::look),
       "alarm_shown",
       {{"kind", "hot"}, {"level", "look"}},
       Kind::ordinary},
      {Event::alarm(Event::AlarmKind::offWhileSpeaking, Event::AlarmLevel::fix),
       "alarm_shown",
       {{"kind", "offWhileSpeaking"}, {"level", "fix"}},
       Kind::trouble},
      {Event::appLaunched(), "app_launched", Json::object(), Kind::ordinary},
      {Event::serviceEnded(), "service_ended", Json::object(), Kind::ordinary},
  };
}

TEST(TelemetryEvent, NamesPropertiesAndClasses) {
  for (const Case& each : cases()) {
    // Several rows share a name, so a failure is labelled with the properties.
    SCOPED_TRACE(each.properties.dump());
    EXPECT_EQ(each.event.name(), each.name);
    // Both sides are parsed again into nlohmann::json, which sorts members by key, so the order
    // they were built in cannot fail the comparison.
    EXPECT_EQ(unordered(Telemetry::jsonObject(each.event.properties())),
              unordered(each.properties));
    EXPECT_EQ(each.event.isBreadcrumb(), each.kind == Kind::breadcrumb);
    EXPECT_EQ(each.event.isTrouble(), each.kind == Kind::trouble);
    // Every property an event builds is one its name may send.
    const auto& allowed = TelemetryEvent::allowed().at(each.name);
    // This checks one direction only: an allowed key may be missing from an event, as page is for
    // the live screen.
    for (const auto& [key, value] : each.event.properties()) EXPECT_TRUE(allowed.contains(key));
  }
}

TEST(TelemetryEvent, WireStringsAreTheCaseNamesSaveTwoSignInSteps) {
  using Telemetry::wireText;
  EXPECT_EQ(wireText(Event::SignInStep::signUpStarted), "sign_up_started");
  EXPECT_EQ(wireText(Event::SignInStep::signedOut), "signed_out");
  EXPECT_EQ(wireText(Event::AlarmKind::recordingStopped), "recordingStopped");
  EXPECT_EQ(wireText(Event::AlarmKind::unheardSound), "unheardSound");
  EXPECT_EQ(wireText(Event::PreparePage::thisSunday), "thisSunday");
  // A case added to or removed from one of these enums changes its count, which then has to be
  // changed here too.
  EXPECT_EQ(StreamBase::caseTexts<Event::SourceKind>.values().size(), 17u);
  EXPECT_EQ(StreamBase::caseTexts<Event::AlarmKind>.values().size(), 22u);
  EXPECT_EQ(StreamBase::caseTexts<Event::PreparePage>.values().size(), 7u);
}

TEST(TelemetryEvent, AllowedKeysCoverEveryNameOnce) {
  const auto& allowed = TelemetryEvent::allowed();
  EXPECT_EQ(allowed.size(), 9u);
  EXPECT_TRUE(allowed.at("app_launched").empty());
  EXPECT_EQ(allowed.at("go_live"), (std::set<std::string>{"outcome", "recording", "destinations"}));
  // This name is absent altogether, unlike app_launched, which has an entry with an empty set.
  EXPECT_FALSE(allowed.contains("$exception"));
}

TEST(TelemetryValue, EncodesAsTheBareValue) {
  // The same list is used again inside the object below, which shows that lists and objects nest.
  const TelemetryValue list = TelemetryValue::list(
      {TelemetryValue::text("a"), TelemetryValue::number(-7), TelemetryValue::flag(true)});
  EXPECT_EQ(list.json().dump(), R"(["a",-7,true])");
  EXPECT_EQ(TelemetryValue::text("just text").json().dump(), R"("just text")");
  const TelemetryValue object = TelemetryValue::object(
      {{"inner", TelemetryValue::object({{"n", TelemetryValue::number(1)}})}, {"l", list}});
  EXPECT_EQ(unordered(object.json()),
            nlohmann::json::parse(R"({"l": ["a", -7, true], "inner": {"n": 1}})"));
  // The kind of value takes part in equality, so the number 1 differs from true and from the text
  // "1".
  EXPECT_NE(TelemetryValue::number(1), TelemetryValue::flag(true));
  EXPECT_NE(TelemetryValue::text("1"), TelemetryValue::number(1));
}

}  // namespace
