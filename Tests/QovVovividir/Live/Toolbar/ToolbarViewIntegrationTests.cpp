// The toolbar over a church's real studio: the screen and mode switches, the volunteer lock,
// the bar without a service, a recording-only service with its clocks on an injected date, and
// the destination lights of saved destinations that are not streamed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/StatusDot.h"
#include "QovVovividir/Live/Toolbar/SegmentButton.h"
#include "QovVovividir/Live/Toolbar/ToolbarFixture.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"

namespace {

using QovVovividir::LiveModel;
using QovVovividir::SegmentButton;
using Screen = QovVovividir::LiveModel::Screen;
using Strings = std::vector<std::string>;
using Sender = Studio::SetupAnswers::Sender;

class ToolbarViewTest : public ToolbarFixtures::ToolbarTest {
 protected:
  void openBar() {
    openReady();
    makeToolbar();
  }

  // The kit's buttons carry no meta-object of their own: found by name, then cast.
  SegmentButton& segment(const char* id) const {
    auto* found = dynamic_cast<SegmentButton*>(item(id));
    if (found == nullptr) throw std::runtime_error(std::string("no segment ") + id);
    return *found;
  }

  // The light boxes of the destinations and the recording mark, left to right, as
  // accessibility reads them.
  Strings lights() const {
    std::vector<const QWidget*> boxes;
    for (const QWidget* each : toolbar->findChildren<QWidget*>()) {
      if (!each->toolTip().isEmpty() && each->width() == 28) boxes.push_back(each);
    }
    std::sort(boxes.begin(), boxes.end(), [](const QWidget* a, const QWidget* b) {
      return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    Strings read;
    for (const QWidget* box : boxes) read.push_back(box->accessibleName().toStdString());
    return read;
  }

  QWidget* lightNamed(const QString& tip) const {
    for (QWidget* each : toolbar->findChildren<QWidget*>()) {
      if (each->toolTip() == tip) return each;
    }
    ADD_FAILURE() << tip.toStdString();
    return nullptr;
  }

  QColor recordingDot() const {
    for (QWidget* each : lightNamed("Record on this computer")->findChildren<QWidget*>()) {
      if (auto* dot = dynamic_cast<QovVovividir::StatusDot*>(each)) return dot->colour();
    }
    ADD_FAILURE() << "no recording dot";
    return {};
  }
};

TEST_F(ToolbarViewTest, TheScreenSwitchSetsTheScreenAndTheModeSwitchShowsOnlyOnLive) {
  openBar();
  struct Case {
    const char* id;
    Screen screen;
    const char* title;
    const char* tip;
  };
  const std::vector<Case> cases{{"toolbar.prepare", Screen::prepare, "Prepare", "Prepare (Ctrl+1)"},
                                {"toolbar.after", Screen::after, "After", "After (Ctrl+3)"},
                                {"toolbar.live", Screen::live, "Live", "Live (Ctrl+2)"}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.id);
    EXPECT_EQ(segment(each.id).text(), each.title);
    EXPECT_EQ(segment(each.id).toolTip(), each.tip);
    press(each.id);
    EXPECT_EQ(model.screen.get(), each.screen);
    for (const Case& other : cases) {
      EXPECT_EQ(segment(other.id).isCurrent(), other.screen == each.screen) << other.id;
    }
    const bool live = each.screen == Screen::live;
    EXPECT_EQ(shown("toolbar.full"), live);
    EXPECT_EQ(shown("toolbar.volunteer"), live);
    if (each.screen == Screen::prepare) ViewTests::saveGrab(*toolbar, "LiveWindow", "toolbar-prepare");
  }

  // The screen already shown stays, and no one hears of a change.
  int told = 0;
  const auto watch = model.screen.observe([&](const Screen&) { ++told; });
  press("toolbar.live");
  EXPECT_EQ(told, 0);
  EXPECT_EQ(model.screen.get(), Screen::live);
  // A screen chosen elsewhere (the menu keys) is marked here too.
  model.screen.set(Screen::after);
  settle();
  EXPECT_TRUE(segment("toolbar.after").isCurrent());
  EXPECT_FALSE(shown("toolbar.volunteer"));
}

// The segment locks at once when a PIN exists and otherwise only asks for the choose-PIN
// sheet; a narrow window shows its symbol alone with the same name and action.
TEST_F(ToolbarViewTest, TheVolunteerSegmentLocksWithAPINAndAsksForOneWithout) {
  struct Case {
    bool pin;
    bool compact;
  };
  openBar();
  for (const Case& each : {Case{false, false}, Case{false, true}, Case{true, true}, Case{true, false}}) {
    SCOPED_TRACE(std::string(each.pin ? "PIN" : "no PIN") + (each.compact ? ", compact" : ""));
    if (each.pin && !lock->hasPIN()) {
      ASSERT_TRUE(lock->setPIN("1234"));
    }
    model.compact.set(each.compact);
    model.setPIN.set(false);
    settle();
    SegmentButton& volunteer = segment("toolbar.volunteer");
    EXPECT_EQ(volunteer.symbolAlone(), each.compact);
    EXPECT_EQ(volunteer.text(), "Volunteer");
    if (!each.pin) {
      ViewTests::saveGrab(*toolbar, "LiveWindow",
                          each.compact ? "toolbar-compact" : "toolbar-not-live");
    }
    press("toolbar.volunteer");
    EXPECT_EQ(model.setPIN.get(), !each.pin);
    EXPECT_EQ(lock->isLocked(), each.pin);
    EXPECT_FALSE(model.enterPIN.get());
    if (lock->isLocked()) {
      ASSERT_TRUE(lock->unlock("1234", Platform::Date::now()));
    }
  }
}

// Without a run the bar offers to start one; only the answers saying that another system sends
// the stream turn its title into "Start recording". Its press only raises the sheet's flag.
TEST_F(ToolbarViewTest, WithoutARunItOffersGoLiveOrStartRecording) {
  struct Case {
    const char* name;
    std::optional<std::optional<Sender>> answers;  // none: not answered yet
    const char* title;
  };
  openBar();
  EXPECT_EQ(texts(), (Strings{"Tessary", "Full", "Not live", "Not recording"}));
  EXPECT_EQ(serviceButtons(), (Strings{"toolbar.golive"}));
  EXPECT_FALSE(shown("toolbar.musicbreak"));
  const std::vector<Case> cases{{"not answered", std::nullopt, "Go live"},
                                {"no sender", std::optional<Sender>(), "Go live"},
                                {"this program sends", Sender::tessary, "Go live"},
                                {"another system sends", Sender::somethingElse, "Start recording"},
                                {"this program again", Sender::tessary, "Go live"}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    if (each.answers) {
      Studio::SetupAnswers answers;
      answers.sender = *each.answers;
      rig->setup().answer(answers, false);
      settle();
    }
    EXPECT_EQ(buttonText("toolbar.golive"), each.title);
    if (each.answers && *each.answers == Sender::somethingElse) {
      ViewTests::saveGrab(*toolbar, "LiveWindow", "toolbar-records-only");
    }
  }
  press("toolbar.golive");
  EXPECT_TRUE(model.goLive.get());
  EXPECT_FALSE(model.end.get() || model.nextService.get() || model.setPIN.get());
  EXPECT_FALSE(rig->session().isLive());
  EXPECT_EQ(serviceButtons(), (Strings{"toolbar.golive"}));
}

TEST_F(ToolbarViewTest, AMusicBreakShowsEvenWithoutARun) {
  saveShow(LiveKeysFixtures::keyShow());
  openReady();
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  LiveKeysFixtures::noticesOnAirWorshipInNext(*rig);
  makeToolbar();
  rig->switcher().musicBreak();
  settle();
  ASSERT_TRUE(rig->switcher().musicBreakOn());
  EXPECT_EQ(texts(), (Strings{"Tessary", "Full", "Not live", "MUSIC BREAK", "Not recording"}));
  ViewTests::saveGrab(*toolbar, "LiveWindow", "toolbar-music-break");
  rig->switcher().musicBreak();
  settle();
  EXPECT_FALSE(shown("toolbar.musicbreak"));
}

// A recording-only service is a run: the LIVE pill with its clock, the REC clock and the
// buttons that continue and end it. The clocks are read at the schedule's date each second,
// and the LIVE clock starts again with the next service's run.
TEST_F(ToolbarViewTest, ARecordingOnlyServiceShowsItsClocksAndTheNextServiceRestartsTheLiveOne) {
  openBar();
  EXPECT_EQ(recordingDot(), QovVovividir::Theme::tertiaryText());
  ASSERT_EQ(rig->session().goLiveAtOnce("", true, {}, false), std::nullopt);
  ASSERT_TRUE(eventually([&] { return rig->session().isRecording(); }));
  liveFor(59.9);
  settle();
  EXPECT_EQ(serviceButtons(), (Strings{"toolbar.nextservice", "toolbar.end"}));
  EXPECT_EQ(recordingDot(), QovVovividir::Theme::red());
  EXPECT_EQ(item("toolbar.nextservice")->accessibleName(),
            "Get ready for the next service");
  EXPECT_EQ(item("toolbar.nextservice")->toolTip(), "Get ready for the next service");

  struct Case {
    double seconds;
    const char* shown;
  };
  for (const Case& each : {Case{59.9, "LIVE 00:00:59"}, Case{3725, "LIVE 01:02:05"},
                           Case{360000, "LIVE 100:00:00"}, Case{-2, "LIVE 00:00:00"}}) {
    SCOPED_TRACE(each.seconds);
    liveFor(each.seconds);
    tick();
    EXPECT_EQ(onAir(), each.shown);
    EXPECT_EQ(item("toolbar.onair")->accessibleName(), each.shown);
  }
  const Strings shownNow = texts();
  ASSERT_EQ(shownNow.size(), 4u);
  EXPECT_EQ(shownNow[2], "LIVE 00:00:00");
  EXPECT_TRUE(QRegularExpression("^REC \\d\\d:\\d\\d:\\d\\d$")
                  .match(QString::fromStdString(shownNow[3])).hasMatch())
      << shownNow[3];

  // Between the schedule's turns the clock keeps what it read.
  liveFor(3725);
  tick();
  liveFor(3726);
  settle();
  EXPECT_EQ(onAir(), "LIVE 01:02:05");
  ViewTests::saveGrab(*toolbar, "LiveWindow", "toolbar-recording-only");

  press("toolbar.end");
  press("toolbar.nextservice");
  EXPECT_TRUE(model.end.get());
  EXPECT_TRUE(model.nextService.get());
  EXPECT_TRUE(rig->session().isLive()) << "the bar only raises the sheets' flags";

  const Platform::Date firstOpened = rig->session().run()->opened;
  rig->session().nextServiceAtOnce("Evening");
  ASSERT_TRUE(eventually([&] { return rig->session().run() && rig->session().run()->name == "Evening"; }));
  ASSERT_GE(rig->session().run()->opened, firstOpened);
  liveFor(59.9);
  tick();
  EXPECT_EQ(onAir(), "LIVE 00:00:59");

  endService();
  tick();
  EXPECT_EQ(texts(), (Strings{"Tessary", "Full", "Not live", "Not recording"}));
  EXPECT_EQ(serviceButtons(), (Strings{"toolbar.golive"}));
  EXPECT_EQ(recordingDot(), QovVovividir::Theme::tertiaryText());
}

// One light a saved destination, in saved order, then the recording mark; a name is the
// church's own text, shown as typed even when it looks like markup.
TEST_F(ToolbarViewTest, SavedDestinationsGetALightEachInSavedOrderBeforeTheRecordingMark) {
  using Kind = Studio::SavedDestination::Kind;
  openBar();
  EXPECT_EQ(lights(), (Strings{"Record on this computer"}));
  ASSERT_EQ(rig->session().add(Studio::SavedDestination("yt", Kind::youTube, "Main"), "k1"),
            std::nullopt);
  ASSERT_EQ(rig->session().add(Studio::SavedDestination("fb", Kind::facebook, "<b>Spare</b>"), "k2"),
            std::nullopt);
  settle();
  EXPECT_EQ(lights(),
            (Strings{"Main, Ready", "<b>Spare</b>, Ready", "Record on this computer"}));
  EXPECT_EQ(lightNamed("<qt>&lt;b&gt;Spare&lt;/b&gt;</qt>")->accessibleName(), "<b>Spare</b>, Ready");
  ViewTests::saveGrab(*toolbar, "LiveWindow", "toolbar-destinations-ready");
  rig->session().remove("yt");
  settle();
  EXPECT_EQ(lights(), (Strings{"<b>Spare</b>, Ready", "Record on this computer"}));
}

}  // namespace
