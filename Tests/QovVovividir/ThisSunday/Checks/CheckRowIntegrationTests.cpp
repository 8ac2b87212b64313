// One check row at a time, made from a check the test writes, over the real studio: what each
// button does to the studio, the model or the desktop, and how a row looks for each kind of check.
#include <QImage>

#include <chrono>
#include <functional>
#include <memory>

#include "CheckEverythingFixture.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LevelBar.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/ThisSunday/Checks/CameraProof.h"
#include "SceneCore/Program/ProgramOperation.h"
#include "StreamEngine/EngineFixtures.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace {

using namespace CheckEverythingTests;
using Action = Studio::SundayCheck::Action;

// The same key goes to the nginx server and to the saved destination, so the connection test can
// end as ready.
const std::string streamKey = "check-row-key-5521";

class CheckRowTest : public CheckEverythingTest {
 protected:
  // The row was built from the rig, the model and the desktop, so it is destroyed before the base
  // fixture takes its own state down.
  void TearDown() override {
    made.reset();
    CheckEverythingTest::TearDown();
  }

  // Builds a row for the check, shows it at its hinted height and lets pending work settle before
  // returning it. The fixture owns the row: the reference holds only until the next makeRow or
  // TearDown, and the new row is built before the one it replaces is destroyed.
  CheckRow& makeRow(Studio::SundayCheck check, int width = 720) {
    made = std::make_unique<CheckRow>(*rig, *model, desktop, std::move(check));
    made->resize(width, made->sizeHint().height());
    made->show();
    // An EXPECT, because gtest's ASSERT macros return without a value and this method must return
    // a row.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
    settleAll();
    return *made;
  }

  // Waits, running the studio's queue, until the studio runs no connection test.
  bool answered() {
    // The limit of 45 seconds is real time, since the test talks to a real server. With no test
    // running the answer is true at once, so a caller must first check that its test has begun.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    while (std::chrono::steady_clock::now() < deadline) {
      settleAll();
      if (rig->sunday().testing().empty()) return true;
      QTest::qWait(5);
    }
    return false;
  }

  // The row now on screen, null before the first makeRow.
  std::unique_ptr<CheckRow> made;
};

// Every kind of button, pressed once on a row of its own: what it changes, seen in the studio,
// the screen's model or the desktop.
TEST_F(CheckRowTest, EachButtonDoesItsOneThing) {
  openChurch({part(1, {"camA", "camB"},
                   {ShowBuilders::graphic("count", SceneCore::GraphicKind::countdown)})},
             {{"camA", InputHealth::receiving()}, {"camB", InputHealth::noSignal("unplugged")}});
  // A real server with its files in the test's own folder. It is made before the destination is
  // saved because the address needs the port it reports.
  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey};
  save("church", Kind::custom, "Church server", streamKey,
       "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live");
  // The countdown starts at 9:45 and the service at 10:30, so the countdownToStart press has a
  // difference to remove.
  rig->sunday().setCountdown(9, 45);
  rig->sunday().edit([](Studio::SundayPlan& plan) {
    plan.start = Studio::SundayPlan::Start{1, 10, 30};
  });
  const SourceID desk("mic");
  // Switches the sound desk off first, so that sound being sent after the turnOn press can only
  // come from a change made since.
  ASSERT_EQ(send(SceneCore::ProgramOperation{SceneCore::ProgramOperation::LiveSoundCase{
                SceneCore::SourceSound{desk, false, std::nullopt}}}),
            std::nullopt);
  settleAll();
  ASSERT_FALSE(rig->isSendingSound(desk)) << "the sound desk starts switched off";

  struct Case {
    const char* name;
    Action action;
    std::function<void()> effect;
  };
  // Keeps hold of the input that camB has now. Asking the maker for the newest one after the
  // reconnect press could give its replacement, which would not show that this one stopped.
  const auto sideKey = rig->engine().sources().entry(SourceID("camB"));
  ASSERT_TRUE(sideKey);
  const std::shared_ptr<EngineFixtures::ScriptedInput> side = maker->newest(sideKey->key());
  // The input must be running here, or finding it stopped later would prove nothing about the
  // button.
  ASSERT_TRUE(side && side->started && !side->stopped);
  // The cases run in this order on one studio, and what each press changes stays for the ones
  // after it. A failed ASSERT inside an effect leaves only that lambda, so the loop goes on to the
  // next case.
  const std::vector<Case> cases{
      {"addKey", Action::addKey("church"), [&] { EXPECT_EQ(model->addingKeyFor.get(), "church"); }},
      {"testConnect", Action::testConnect("church"),
       [&] {
         EXPECT_TRUE(rig->sunday().testing().contains("church")) << "the test starts at once";
         ASSERT_TRUE(answered());
         const auto probe = rig->sunday().probe("church");
         ASSERT_TRUE(probe);
         EXPECT_EQ(probe->result, OutputKit::ProbeResult::ready) << "nginx took the key";
       }},
      {"turnOn", Action::turnOn(desk), [&] { EXPECT_TRUE(rig->isSendingSound(desk)); }},
      {"reconnect", Action::reconnect(SourceID("camB")),
       [&] {
         EXPECT_TRUE(eventually([&] { return side->stopped; }))
             << "the engine stops the camera's input to start it again";
       }},
      {"looksRight", Action::looksRight(), [&] { EXPECT_TRUE(rig->sunday().camerasLookRight()); }},
      {"open", Action::open(Platform::Url("https://studio.example.org/live")),
       [&] {
         EXPECT_EQ(opened.addresses, std::vector<std::string>{"https://studio.example.org/live"});
       }},
      {"content", Action::content(),
       [&] { EXPECT_EQ(model->step.get(), QovVovividir::SundayStep::content); }},
      {"countdownToStart", Action::countdownToStart(),
       [&] {
         const auto end = rig->sunday().countdown();
         ASSERT_TRUE(end);
         EXPECT_EQ(*end, SceneCore::CountdownEnd::at(10, 30));
       }},
  };
  // Checks before any press that the countdown does not already end at 10:30, which the last case
  // expects to see.
  ASSERT_NE(rig->sunday().countdown(), SceneCore::CountdownEnd::at(10, 30));
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // The case's name is also the check's id, and it is the name that press is given below.
    CheckRow& shown = makeRow({.id = each.name,
                               .state = HealthState::look,
                               .title = "Something to do",
                               .sentence = "Press the button.",
                               .action = each.action,
                               .actionTitle = "Do it"});
    press(shown, each.name);
    each.effect();
  }
}

// How a row looks for its check: the symbol and border by state, the button only with an
// action, the meter's name and level for its input, one proof for each picture in order.
TEST_F(CheckRowTest, ARowShowsWhatItsCheckHoldsAndOnlyThat) {
  openChurch({part(1, {"camA", "camB"})});
  struct Case {
    const char* name;
    Studio::SundayCheck check;
    bool amberBorder;
    bool button;
    // No value means the row has no meter at all; an empty string means it has a meter whose input
    // has no name to show.
    std::optional<std::string> meterName;
    std::vector<std::string> proofs;
  };
  // The last case lists camB before camA, the reverse of the part's own order, so the proofs must
  // follow the check and not the part.
  const std::vector<Case> cases{
      {"to fix, with a button",
       {.id = "fix",
        .state = HealthState::fix,
        .title = "Church has no stream key",
        .sentence = "Add the key.",
        .action = Action::addKey("church"),
        .actionTitle = "Add key"},
       true,
       true,
       std::nullopt,
       {}},
      {"a look, without a button",
       {.id = "look",
        .state = HealthState::look,
        .title = "Check the event page",
        .sentence = "Tessary cannot see it."},
       false,
       false,
       std::nullopt,
       {}},
      {"a meter of a named input",
       {.id = "sound",
        .state = HealthState::look,
        .title = "Sound desk not heard yet",
        .sentence = "Say something.",
        .meter = SourceID("mic")},
       false,
       false,
       "Sound desk",
       {}},
      {"a meter of an input the studio does not have",
       {.id = "ghost",
        .state = HealthState::look,
        .title = "Nothing heard",
        .sentence = "Say something.",
        .meter = SourceID("nowhere")},
       false,
       false,
       "",
       {}},
      {"pictures in their order",
       {.id = "cameras",
        .state = HealthState::look,
        .title = "Are the cameras pointing the right way?",
        .sentence = "Only you can tell.",
        .action = Action::looksRight(),
        .actionTitle = "Looks right",
        .pictures = {SourceID("camB"), SourceID("camA")}},
       false,
       true,
       std::nullopt,
       {"camB", "camA"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    CheckRow& shown = makeRow(each.check);
    EXPECT_EQ(shown.objectName().toStdString(), "sunday.check." + each.check.id);
    EXPECT_GE(shown.height(), CheckRow::minimumHeight);
    EXPECT_EQ(shown.button() != nullptr, each.button);
    if (shown.button() != nullptr) {
      EXPECT_EQ(shown.button()->text().toStdString(), each.check.actionTitle);
      EXPECT_EQ(shown.button()->height(), 32);
    }
    // An ASSERT, because the next block reads through the pointer whenever a name is expected.
    ASSERT_EQ(shown.meterName() != nullptr, each.meterName.has_value());
    if (each.meterName) {
      EXPECT_EQ(shown.meterName()->text().toStdString(), *each.meterName);
      ASSERT_NE(shown.level(), nullptr);
      EXPECT_EQ(shown.level()->size(), QSize(96, 8));
      EXPECT_EQ(shown.level()->fraction(), 0) << "nothing is heard here";
    }
    std::vector<std::string> proofs;
    for (const QovVovividir::CameraProof* proof : shown.proofs()) {
      proofs.push_back(proof->camera().rawValue);
      EXPECT_EQ(proof->size(), QSize(64, 36));
    }
    EXPECT_EQ(proofs, each.proofs);
    // The border lies 1 pt inside the edge, halfway down the row's leading side.
    const QImage picture =
        ViewTests::savedGrab(shown, "SundayChecks", std::string("row-") + each.check.id);
    const QColor edge = picture.pixelColor(0, picture.height() / 2);
    const QColor amber = QovVovividir::Theme::amber();
    // Each colour channel must lie within 39 of amber's: a red that is 39 away still counts, one
    // that is 40 away does not, and one channel out of range is enough to say the border is not
    // amber.
    const bool isAmber = std::abs(edge.red() - amber.red()) < 40 &&
                         std::abs(edge.green() - amber.green()) < 40 &&
                         std::abs(edge.blue() - amber.blue()) < 40;
    EXPECT_EQ(isAmber, each.amberBorder) << edge.name().toStdString();
  }
}

// A sentence of ten thousand letters without a space wraps onto as many lines as it needs
// inside the row's width: the row grows downwards, never wider, and lays out at once.
TEST_F(CheckRowTest, AHugeSentenceWrapsInsideTheRow) {
  openChurch({part(1, {"camA"})});
  // Started before the row is made, so the two seconds cover building, showing, settling and
  // resizing it.
  const auto started = std::chrono::steady_clock::now();
  CheckRow& shown = makeRow({.id = "huge",
                             .state = HealthState::fix,
                             .title = "A long one",
                             .sentence = std::string(10'000, 'w'),
                             .action = Action::content(),
                             .actionTitle = "Open"},
                            640);
  // Takes the height the row needs at 640 wide, or its size hint when heightForWidth gives no
  // positive answer, as Qt's default of -1 does.
  shown.resize(
      640, shown.heightForWidth(640) > 0 ? shown.heightForWidth(640) : shown.sizeHint().height());
  settleAll();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_LE(shown.minimumSizeHint().width(), 640) << "the sentence does not widen the row";
  // A row that cut the sentence to a line or two would stay well below 200.
  EXPECT_GT(shown.sizeHint().height(), 200) << "every line of the sentence is shown";
  ASSERT_NE(shown.button(), nullptr);
  EXPECT_LE(shown.button()->geometry().right(), shown.width()) << "the button stays in view";
  ViewTests::saveGrab(shown, "SundayChecks", "row-huge-sentence");
}

}  // namespace
