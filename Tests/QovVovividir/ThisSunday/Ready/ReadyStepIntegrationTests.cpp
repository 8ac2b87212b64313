/*
 * Drives the ready step as a person would, with clicks and keys, and checks what it shows against
 * the studio behind it. A test opens a show with openWeek or openShow, may edit the plan, then
 * calls makeReady, which builds the step on the rig and the model and so needs both first. The
 * reading helpers find widgets by object name and turn them into plain values, so one comparison
 * covers a whole row or panel. Time comes from the member `now`, which the model's clock reads,
 * while the automatic prompts move only when a test passes a moment to their tick. Helpers that
 * change something call settleAll before they return, so the next line can compare at once.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/SavedDestinations.h"
#include "QovVovividir/ThisSunday/Order/SundayPartsFixture.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "QovVovividir/ThisSunday/Ready/AutomaticRow.h"
#include "QovVovividir/ThisSunday/Ready/ReadyStep.h"
#include "QovVovividir/ThisSunday/Ready/ReadySummaryRow.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Setup/SundayActions.h"
#include "Studio/Setup/SundayAutomatic.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/ScopedVariables.h"

namespace {

using QovVovividir::AutomaticRow;
using QovVovividir::ReadyStep;
using QovVovividir::SundayStep;
using QovVovividir::ThisSundayModel;
using Kind = Studio::SavedDestination::Kind;

// Sunday 3 January 2027 at that time in New York (five hours behind UTC in winter).
Platform::Date sundayAt(int hour, int minute, int second = 0) {
  // Midnight UTC at the start of that Sunday; adding five to the hour turns New York time into
  // UTC. For 10:30 that is 15.5 hours, or 55800 seconds, later.
  constexpr double midnightUTC = 1798934400;
  return Platform::Date::fromUnixSeconds(midnightUTC + (hour + 5) * 3600.0 + minute * 60.0 +
                                         second);
}

// Parts "Part 1" … showing the front camera, the one at `position` (from 1) with that graphic
// too.
std::vector<SceneCore::Scene> partsWith(int count, int position, const std::string& layer,
                                        SceneCore::GraphicKind graphic) {
  // `position` must lie between 1 and `count`, since it is used less one as an unchecked index.
  // Position 2 replaces the second part with "p2", "Part 2", whose picture layer is "front2".
  std::vector<SceneCore::Scene> parts = SundayPartsFixtures::numberedParts(count);
  const std::string number = std::to_string(position);
  parts[static_cast<std::size_t>(position - 1)] = ScenesFixtures::namedScene(
      "p" + number, "Part " + number, "Worship",
      {ShowBuilders::picture("front" + number, "camA"), ShowBuilders::graphic(layer, graphic)});
  return parts;
}

// The ready step over the church's real studio in New York, in American English, on a clock the
// test moves; the studio's prompts are passed at the same moments.
class ReadyStepTest : public SundayPartsFixtures::SundayPartsTest {
 protected:
  // The default locale decides how Qt words times and numbers, so it is set before a test builds
  // its widgets; the expected "10:30 AM" wording rests on it.
  void SetUp() override {
    SundayPartsTest::SetUp();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
  }
  // The step was built on the rig and the model, so it goes before the base class takes down its
  // own things. The locale goes back to C so that later tests in the same process do not inherit
  // American English.
  void TearDown() override {
    ready.reset();
    SundayPartsTest::TearDown();
    QLocale::setDefault(QLocale::c());
  }

  // The model gets a clock that reads `now` at each call, so assigning `now` later moves the
  // model's time without building it again.
  void openWeek(const std::vector<SceneCore::Scene>& parts) {
    openParts(parts);
    model = std::make_unique<ThisSundayModel>(defaults, [this] { return now; });
  }
  void makeReady() {
    ready = std::make_unique<ReadyStep>(*rig, *model);
    ready->resize(900, 860);
    ready->show();
    settleAll();
  }

  // Gives null both when no child has that name and when the child is of another type, so callers
  // check the pointer before they use it.
  template <class T>
  T* inReady(const char* name) const {
    return dynamic_cast<T*>(ready->findChild<QWidget*>(QString::fromUtf8(name)));
  }
  // Asserts that the button can really be clicked, as a hidden or disabled one would make the
  // later checks misleading. A failed assertion leaves only this helper; the calling test goes on
  // with the failure recorded.
  void clickIn(const char* name) {
    auto* button = inReady<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }
  // A missing widget counts as not shown. Visibility in Qt also needs the parents to be shown, so
  // this is of use only after makeReady.
  bool shown(const char* name) const {
    const QWidget* widget = ready->findChild<QWidget*>(QString::fromUtf8(name));
    return widget != nullptr && widget->isVisible();
  }

  // The status's title and line, and which symbol shows.
  struct Status {
    std::string title;
    std::string line;
    std::string symbol;
    bool back = false;
    bool operator==(const Status&) const = default;
    friend void PrintTo(const Status& status, std::ostream* out) {
      *out << "{" << status.title << ", " << status.line << ", " << status.symbol << ", "
           << (status.back ? "back" : "no back") << "}";
    }
  };
  // Tells the title, symbol and line apart by widget class, not by name. Hidden children are
  // skipped, and if two visible ones were of the same kind the last found would win. `back` says
  // whether the button leading to the checks shows.
  Status status() const {
    Status read;
    const QWidget* panel = ready->findChild<QWidget*>(QStringLiteral("sunday.ready.status"));
    EXPECT_NE(panel, nullptr);
    if (panel == nullptr) return read;
    for (QWidget* each : panel->findChildren<QWidget*>()) {
      if (!each->isVisible()) continue;
      if (auto* title = dynamic_cast<QovVovividir::OneLineText*>(each)) {
        read.title = title->text().toStdString();
      } else if (auto* symbol = dynamic_cast<QovVovividir::SymbolView*>(each)) {
        read.symbol = symbol->name();
      } else if (auto* line = dynamic_cast<QLabel*>(each)) {
        read.line = line->text().toStdString();
      }
    }
    read.back = shown("sunday.ready.check");
    return read;
  }

  // Reads the rows by their numbers 1 to 5, so the order is that of the names and not of the
  // layout. A missing row fails the test and is left out, which makes the list shorter; check the
  // size before indexing.
  std::vector<std::string> summary() const {
    std::vector<std::string> lines;
    for (int step = 1; step <= 5; ++step) {
      const std::string name = "sunday.ready.line." + std::to_string(step);
      auto* row = inReady<QovVovividir::ReadySummaryRow>(name.c_str());
      EXPECT_NE(row, nullptr) << name;
      if (row != nullptr) lines.push_back(row->words().text().toStdString());
    }
    return lines;
  }

  // One prompt's row as the person sees it.
  struct Prompt {
    std::string when;
    bool enabled = false;
    bool on = false;
    std::optional<std::string> minutes;
    bool operator==(const Prompt&) const = default;
    friend void PrintTo(const Prompt& prompt, std::ostream* out) {
      *out << "{" << prompt.when << ", " << (prompt.enabled ? "enabled" : "disabled") << ", "
           << (prompt.on ? "on" : "off") << ", " << prompt.minutes.value_or("-") << "}";
    }
  };
  // Pass `minutes` for a prompt that has a stepper; without it the field stays nullopt, which
  // differs from an empty text. The row is reached as the switch's parent, so the switch must sit
  // directly in its AutomaticRow.
  Prompt prompt(const char* identifier, const char* minutes = nullptr) const {
    auto* toggle = inReady<QCheckBox>(identifier);
    EXPECT_NE(toggle, nullptr) << identifier;
    if (toggle == nullptr) return {};
    Prompt read{{}, toggle->isEnabled(), toggle->isChecked(), std::nullopt};
    auto* row = dynamic_cast<AutomaticRow*>(toggle->parentWidget());
    EXPECT_NE(row, nullptr);
    for (QLabel* label : row->findChildren<QLabel*>()) {
      if (label->isVisible()) read.when = label->text().toStdString();
    }
    if (minutes != nullptr) {
      auto* stepper = inReady<QSpinBox>(minutes);
      EXPECT_NE(stepper, nullptr) << minutes;
      // A spin box's text() includes its prefix and suffix, so this reads "10 minutes before" and
      // not just "10".
      if (stepper != nullptr) read.minutes = stepper->text().toStdString();
    }
    return read;
  }

  // Flips the switch from whatever it was, so the result depends on the plan's state before the
  // call.
  void toggle(const char* identifier) {
    auto* box = inReady<QCheckBox>(identifier);
    ASSERT_NE(box, nullptr) << identifier;
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    settleAll();
  }
  // Each key press moves the stepper by one of its own steps, and the studio settles once after
  // the last, so the plan is to be read only after the call.
  void step(const char* identifier, Qt::Key key, int times) {
    auto* stepper = inReady<QSpinBox>(identifier);
    ASSERT_NE(stepper, nullptr) << identifier;
    for (int press = 0; press < times; ++press) QTest::keyClick(stepper, key);
    settleAll();
  }

  // The 1 is the weekday, Sunday. The edit changes just the start and leaves the rest of the plan
  // as it was.
  void setStart(int hour, int minute) {
    rig->sunday().edit([&](Studio::SundayPlan& plan) {
      plan.start = Studio::SundayPlan::Start{1, hour, minute};
    });
    settleAll();
  }

  void grab(std::string_view state) { ViewTests::saveGrab(*ready, "SundayChecks", state); }

  // Set while the test object is being made, so before SetUp opens anything. The zone must match
  // the five hours that sundayAt adds, or the times shown would differ from those the tests
  // expect.
  const TestSupport::ScopedVariables words{
      {{"LC_ALL", std::string("en_US.UTF-8")}, {"TZ", std::string("America/New_York")}}};
  // Eight in the morning lies before the 10:00 and 10:30 services set here, so the next service is
  // still the same day's.
  Platform::Date now = sundayAt(8, 0);
  std::unique_ptr<ReadyStep> ready;
};

// Without a sound input to hear, nothing needs fixing until destinations lack their keys.
TEST_F(ReadyStepTest, TheStatusCountsAndNamesTheChecksToFixAndLeadsBackToThem) {
  Studio::SavedInputs::List cameras = RigFixtures::churchInputs();
  cameras.pop_back();
  SceneCore::SceneSetup show;
  show.scenes = SundayPartsFixtures::numberedParts(2);
  openShow(show, cameras);
  model = std::make_unique<ThisSundayModel>(defaults, [this] { return now; });
  makeReady();
  EXPECT_EQ(status(), (Status{"Everything is working", "Open Live when you are ready.",
                              "checkmark.circle.fill", false}));
  grab("ready-fine");

  // Saves a destination with no stream key, which adds one more check to fix.
  const auto keyless = [&](const std::string& id, const std::string& name) {
    ViewTests::saveDestination(*rig, id, Kind::custom, name, "rtmp://127.0.0.1:1/live",
                               std::nullopt);
    settleAll();
  };
  keyless("d1", "Church site");
  std::vector<std::string> toFix;
  // The expected titles are taken from the studio's own checks, so the test holds the panel to
  // them without repeating their wording.
  for (const Studio::SundayCheck& row : rig->sunday().checks(now)) {
    if (row.state == HealthWatch::HealthState::fix) toFix.push_back(row.title);
  }
  // Must stop the test on a wrong count, because the next comparison indexes the list.
  ASSERT_EQ(toFix.size(), 1u);
  EXPECT_EQ(status(),
            (Status{"1 thing needs you", toFix[0], "exclamationmark.triangle.fill", true}));

  keyless("d2", "Overflow room");
  toFix.clear();
  for (const Studio::SundayCheck& row : rig->sunday().checks(now)) {
    if (row.state == HealthWatch::HealthState::fix) toFix.push_back(row.title);
  }
  ASSERT_EQ(toFix.size(), 2u);
  // Both titles stand in the order of the checks, joined by " · ", and the title changes from "1
  // thing needs" to "2 things need".
  EXPECT_EQ(status(), (Status{"2 things need you", toFix[0] + " · " + toFix[1],
                              "exclamationmark.triangle.fill", true}));
  grab("ready-two-to-fix");

  clickIn("sunday.ready.check");
  EXPECT_EQ(model->step.get(), SundayStep::check);
}

// The five lines over a week with a title, a destination, names on screen and slides, three of
// four parts marked as looking right and one of those changed since; each "Change" goes to its
// step.
TEST_F(ReadyStepTest, TheSummarySaysTheWeekInFiveLinesAndEachChangeGoesToItsStep) {
  // The slides layer in part 1 is there without any slides loaded, and the line then reads "0
  // slides".
  openWeek(partsWith(4, 1, "slides1", SceneCore::GraphicKind::sermonSlides));
  makeReady();
  EXPECT_EQ(summary(), (std::vector<std::string>{
                           "No title yet · Set the service time", "Recording on this computer only",
                           "0 names · 0 slides", "4 parts", "0 of 4 parts look right"}));

  rig->sunday().edit([](Studio::SundayPlan& plan) { plan.title = "Hope in the Waiting"; });
  setStart(10, 30);
  ViewTests::saveDestination(*rig, "d1", Kind::custom, "Church site", "rtmp://127.0.0.1:1/live",
                             "key");
  rig->sunday().setName("Pastor Ann", "", StreamBase::SceneID("p2"));
  // A second name is set without words on p3; it is not counted, so the line below says 1 name.
  rig->sunday().setName("", "", StreamBase::SceneID("p3"));
  // Marks the parts as they stand now, which is why this comes before the change to p3 below.
  for (const char* id : {"p1", "p2", "p3"}) {
    for (const SceneCore::Scene& part : rig->scenes()) {
      if (part.id.rawValue == id) rig->sunday().setLooksRight(part, true);
    }
  }
  // Hiding the picture on p3 after its mark makes the mark lapse: three were marked, and 2 of 4
  // remain.
  rig->sunday().show(StreamBase::LayerID("front3"), StreamBase::SceneID("p3"), false);
  settleAll();
  const std::vector<std::string> lines = summary();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Hope in the Waiting · Sunday, January 3 at 10:30\u202fAM")
      << "the next service as the plan words it";
  EXPECT_EQ(lines[1], "Church site");
  EXPECT_EQ(lines[2], "1 names · 0 slides");
  EXPECT_EQ(lines[3], "4 parts");
  EXPECT_EQ(lines[4], "2 of 4 parts look right");

  // "Church site" is still saved, but once another sender is chosen the second line says so in its
  // place.
  Studio::SetupAnswers answers;
  answers.sender = Studio::SetupAnswers::Sender::somethingElse;
  rig->setup().answer(answers, false);
  settleAll();
  EXPECT_EQ(summary()[1], "Recording only; something else streams");

  // The steps follow the order of the five rows. The model is put back on the ready step before
  // each click, so a button that did nothing would leave it there and fail.
  for (const SundayStep step : {SundayStep::stream, SundayStep::destinations, SundayStep::content,
                                SundayStep::order, SundayStep::people}) {
    const std::string name = "sunday.ready.change." + std::to_string(QovVovividir::number(step));
    model->step.set(SundayStep::ready);
    clickIn(name.c_str());
    EXPECT_EQ(model->step.get(), step) << name;
  }
}

// Return saves the words as typed; so does leaving the step; a studio opened again over the
// folder reads them back with the prompts' switches and minutes.
TEST_F(ReadyStepTest, WhoToCallAndThePromptsAreSavedAndReadBackByANewStudio) {
  openWeek(SundayPartsFixtures::numberedParts(1));
  setStart(10, 30);
  makeReady();
  auto* field = inReady<QLineEdit>("sunday.whotocall");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->placeholderText().toStdString(), ReadyStep::whoToCallPlaceholder);
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral(" Ann Lee 555 0100 "));
  settleAll();
  // The typed words are in the field but not in the plan until Return is pressed.
  EXPECT_EQ(rig->sunday().plan().whoToCall, "") << "not at each key";
  QTest::keyClick(field, Qt::Key_Return);
  settleAll();
  // The spaces at both ends are kept; the trailing one separates the words typed next.
  EXPECT_EQ(rig->sunday().plan().whoToCall, " Ann Lee 555 0100 ");

  // No Return follows this time, so hiding the step has to leave the words saved.
  QTest::keyClicks(field, QStringLiteral("or Bob"));
  toggle("sunday.auto.countdown");
  toggle("sunday.auto.remind");
  // Five presses of one minute take the countdown from 10 to 15; two presses of five minutes take
  // the reminder from 90 down to 80.
  step("sunday.auto.countdown.minutes", Qt::Key_Up, 5);
  step("sunday.auto.remind.minutes", Qt::Key_Down, 2);
  ready->hide();
  settleAll();
  EXPECT_EQ(rig->sunday().plan().whoToCall, " Ann Lee 555 0100 or Bob");

  // The step goes before the rig it was built on, and the first studio is shut down before a
  // second one opens over the same folder. What is read below can therefore come only from what
  // was saved.
  ready.reset();
  rig->shutdown();
  rig.reset();
  openWeek(SundayPartsFixtures::numberedParts(1));
  const Studio::SundayPlan& plan = rig->sunday().plan();
  EXPECT_EQ(plan.whoToCall, " Ann Lee 555 0100 or Bob");
  EXPECT_TRUE(plan.startsCountdown);
  // This switch was never touched, so it shows that saving the other two did not turn it on.
  EXPECT_FALSE(plan.asksToGoLive);
  EXPECT_TRUE(plan.remindsToStop);
  EXPECT_EQ(plan.countdownMinutes, 15);
  EXPECT_EQ(plan.remindAfterMinutes, 80);
  makeReady();
  EXPECT_EQ(inReady<QLineEdit>("sunday.whotocall")->text().toStdString(),
            " Ann Lee 555 0100 or Bob");
  // The service time is not set again here, so it too was read back: 15 minutes before 10:30 is
  // 10:15.
  EXPECT_EQ(prompt("sunday.auto.countdown", "sunday.auto.countdown.minutes"),
            (Prompt{"At 10:15\u202fAM, 15 minutes before", true, true, "15 minutes before"}));
}

// Without a service time the switches cannot be turned on (a plan that has them on shows them
// off) while the steppers still move, between their ends and by their steps.
TEST_F(ReadyStepTest, ThePromptsNeedAServiceTimeAndTheirSteppersKeepToTheirRanges) {
  openWeek(SundayPartsFixtures::numberedParts(1));
  // Turned on in the plan itself, since the panel does not allow it without a service time.
  rig->sunday().edit([](Studio::SundayPlan& plan) { plan.asksToGoLive = true; });
  makeReady();
  const std::string noTime = AutomaticRow::noTime;
  EXPECT_EQ(prompt("sunday.auto.countdown", "sunday.auto.countdown.minutes"),
            (Prompt{noTime, false, false, "10 minutes before"}));
  EXPECT_EQ(prompt("sunday.auto.golive"), (Prompt{noTime, false, false, std::nullopt}));
  EXPECT_EQ(prompt("sunday.auto.remind", "sunday.auto.remind.minutes"),
            (Prompt{noTime, false, false, "90 minutes after"}));
  grab("ready-no-service-time");

  // Twelve presses down from 10 would pass zero, and the stepper stops at 1; seventy up from there
  // stop at 60.
  step("sunday.auto.countdown.minutes", Qt::Key_Down, 12);
  EXPECT_EQ(rig->sunday().plan().countdownMinutes, 1);
  step("sunday.auto.countdown.minutes", Qt::Key_Up, 70);
  EXPECT_EQ(rig->sunday().plan().countdownMinutes, 60);
  std::vector<std::int64_t> reminders;
  // From 90, fifteen presses of five minutes reach 15; the other five must change nothing.
  step("sunday.auto.remind.minutes", Qt::Key_Down, 20);
  // Each value is noted before its press, so the list starts with the lower end. The 21st value is
  // 115, and the 22nd shows that one more press does not go past it.
  for (int press = 0; press < 22; ++press) {
    reminders.push_back(rig->sunday().plan().remindAfterMinutes);
    step("sunday.auto.remind.minutes", Qt::Key_Up, 1);
  }
  std::vector<std::int64_t> bySteps;
  for (std::int64_t minutes = 15; minutes <= 115; minutes += 5) bySteps.push_back(minutes);
  bySteps.push_back(115);
  EXPECT_EQ(reminders, bySteps);

  // Nothing touches the switch between; the time alone makes the plan's stored choice show as on.
  setStart(10, 0);
  EXPECT_EQ(prompt("sunday.auto.golive"), (Prompt{"At 10:00\u202fAM", true, true, std::nullopt}))
      << "the plan's switch shows once there is a time";
}

// Every prompt on for Sundays at 10:30 through the panel, the studio's own prompts passed on the
// test's clock: the countdown part goes on air ten minutes before, the question comes at the
// start, nothing goes live or reaches the ingest by itself, and a service begun late in the
// reminder's window is reminded at once.
TEST_F(ReadyStepTest, OnSundayThePromptsComeAtTheirMinutesAndNothingGoesLiveByItself) {
  // A real local ingest with the same key as the destination saved below, so a stream that started
  // by itself could leave a recording to find.
  TestSupport::NginxRtmpServer nginx{folder / "nginx", "sunday-key", {}, false};
  // The countdown is in the second part, so p2 on air shows that the part was chosen by its
  // graphic and not by coming first.
  openWeek(partsWith(3, 2, "countdown2", SceneCore::GraphicKind::countdown));
  ViewTests::saveDestination(*rig, "d1", Kind::custom, "Church site",
                             "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live",
                             "sunday-key");
  setStart(10, 30);
  makeReady();
  toggle("sunday.auto.countdown");
  toggle("sunday.auto.golive");
  toggle("sunday.auto.remind");
  EXPECT_EQ(prompt("sunday.auto.countdown", "sunday.auto.countdown.minutes"),
            (Prompt{"At 10:20\u202fAM, 10 minutes before", true, true, "10 minutes before"}));
  // 90 minutes after 10:30 is noon, which American English writes as 12:00 PM.
  EXPECT_EQ(prompt("sunday.auto.remind").when, "At 12:00\u202fPM, 90 minutes after the start");
  grab("ready-prompts-on");

  Studio::SundayAutomatic& automatic = rig->automatic();
  // Moves the model's clock and the prompts to the same moment; setting just one of them would let
  // the panel and the prompts disagree about the time.
  const auto passAt = [&](Platform::Date moment) {
    now = moment;
    automatic.tick(moment);
    settleAll();
  };
  const auto onAir = [&] { return rig->runner().controller().state().live.side.composition.scene; };
  const std::optional<StreamBase::SceneID> before = onAir();
  // One second before the countdown is due, the scene on air must still be the one from before.
  passAt(sundayAt(10, 19, 59));
  EXPECT_EQ(onAir(), before);
  passAt(sundayAt(10, 20));
  // The change of scene may take a while to reach the live state, so it is waited for and not read
  // once.
  EXPECT_TRUE(eventually([&] { return onAir() == StreamBase::SceneID("p2"); }))
      << "the first part with a countdown";
  passAt(sundayAt(10, 29, 59));
  EXPECT_FALSE(automatic.isAskingToGoLive());
  passAt(sundayAt(10, 30));
  EXPECT_TRUE(automatic.isAskingToGoLive());
  // Ten more minutes pass with the question unanswered, and the session must not be live at any of
  // them.
  for (int minute = 31; minute <= 40; ++minute) {
    passAt(sundayAt(10, minute));
    EXPECT_FALSE(rig->session().isLive()) << "10:" << minute;
  }
  EXPECT_TRUE(nginx.recordings().empty()) << "nothing was published";
  EXPECT_FALSE(automatic.reminder().has_value());

  // Going live by hand gives nullopt when it works. The reminder needs a running service, so the
  // test stops here on an error.
  ASSERT_EQ(rig->session().goLiveAtOnce("Morning", true, {}, false), std::nullopt);
  // Five minutes past the reminder's 12:00, with no pass at noon itself, so this first pass in the
  // window has to raise it.
  passAt(sundayAt(12, 5));
  EXPECT_EQ(automatic.reminder(),
            "The service started 90 minutes ago. End the stream when it is over.");
}

}  // namespace
