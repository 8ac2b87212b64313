// The This Sunday destinations step over the studio's real service session and Sunday actions,
// keys in a memory store: the record row and the list foot, the rows and their key states, the
// note when another device sends the stream, the sheets asked for through the model, removals,
// and connection tests against a real nginx and other real peers on 127.0.0.1.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "OutputKit/Service/ProbeResult.h"
#include "QovVovividir/Kit/Rows/ListFoot.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/ThisSunday/Stream/DestinationKeyState.h"
#include "QovVovividir/ThisSunday/Stream/DestinationsListFixture.h"
#include "Studio/Setup/SetupAnswers.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/SilentServer.h"

namespace DestinationsListTests {
namespace {

using OutputKit::ProbeResult;
using QovVovividir::DestinationKeyState;
using QovVovividir::destinationKeyState;
using Sender = Studio::SetupAnswers::Sender;

const std::string streamKey = "st-annes-key-7f3a";
const RowReading recordRow{"sunday.destination.record", "Record on this computer",
                           "On unless you turn it off in Go live", false, std::nullopt};

TEST(DestinationsListKeyState, FollowsTheKeyTheTestAndTheLastResult) {
  const DestinationKeyState needsKey{"Needs a key", true, "Add the key"};
  const DestinationKeyState running{"Testing\u2026", false, "Test connect"};
  const DestinationKeyState retesting{"Testing\u2026", true, "Test connect"};
  const DestinationKeyState works{"Key works", false, "Test connect"};
  const DestinationKeyState failed{"Did not connect", true, "Test connect"};
  const DestinationKeyState saved{"Key saved", false, "Test connect"};
  struct Case {
    bool hasKey;
    bool testing;
    std::optional<ProbeResult> last;
    DestinationKeyState expected;
  };
  const std::vector<Case> cases = {
      {false, false, std::nullopt, needsKey},
      {false, true, ProbeResult::ready, needsKey},
      {false, false, ProbeResult::keyRefused, needsKey},
      {true, true, std::nullopt, running},
      {true, true, ProbeResult::ready, running},
      {true, true, ProbeResult::keyRefused, retesting},
      {true, true, ProbeResult::live, retesting},
      {true, false, ProbeResult::ready, works},
      {true, false, std::nullopt, saved},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(::testing::Message()
                 << each.hasKey << each.testing << (each.last ? static_cast<int>(*each.last) : -1));
    EXPECT_EQ(destinationKeyState(each.hasKey, each.testing, each.last), each.expected);
  }
  // Whatever else a test found reads the same: only the server taking the key counts.
  for (const ProbeResult result :
       {ProbeResult::live, ProbeResult::noKey, ProbeResult::badAddress, ProbeResult::unreachable,
        ProbeResult::serverRefused, ProbeResult::keyRefused, ProbeResult::noAnswer}) {
    SCOPED_TRACE(static_cast<int>(result));
    EXPECT_EQ(destinationKeyState(true, false, result), failed);
  }
}

class DestinationsListView : public DestinationsListTest {
 protected:
  void SetUp() override { openWith(Studio::SecretStore::memory()); }

  std::string at(std::uint16_t port) const {
    return "rtmp://127.0.0.1:" + std::to_string(port) + "/live";
  }
  std::string atNginx() const { return at(nginx.rtmpPort()); }

  QLabel& note() const {
    auto* found = list->findChild<QLabel*>("sunday.destination.note");
    EXPECT_NE(found, nullptr);
    return *found;
  }
  QAbstractButton& add() const {
    auto* found = list->findChild<QAbstractButton*>("sunday.destination.add");
    EXPECT_NE(found, nullptr);
    return *found;
  }

  // Lets the studio and the list run until the condition holds, for a while at most.
  bool settledUntil(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      settle();
      if (holds()) return true;
      QTest::qWait(5);
    }
    return false;
  }
  // Lets the list redraw once for what was just pressed, before a test can answer.
  void redraw() {
    main.runUntilIdle();
    QApplication::processEvents();
  }

  void endService() {
    if (rig->session().isLive()) rig->session().end();
    EXPECT_TRUE(
        eventually([&] { return !rig->session().isLive() && !rig->session().isRecording(); }));
    settle();
  }

  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey};
};

TEST_F(DestinationsListView, WithoutDestinationsTheRecordRowThenTheAdd) {
  showList();
  EXPECT_EQ(rows(), std::vector<RowReading>{recordRow});
  EditableRow& record = *rowsNamed("sunday.destination.record").at(0);
  EXPECT_EQ(record.inputs().detail, std::nullopt);
  EXPECT_TRUE(record.inputs().menu.empty());
  EXPECT_FALSE(record.inputs().select);
  EXPECT_EQ(record.height(), 44);
  EXPECT_FALSE(note().isVisible());
  EXPECT_TRUE(add().isVisible());
  EXPECT_EQ(add().text(), "Add a destination");
  EXPECT_GT(add().mapTo(list.get(), QPoint()).y(), record.y());
  grab("none");

  click(add());
  settle();
  EXPECT_TRUE(model->addingDestination.get());
  EXPECT_EQ(model->addingKeyFor.get(), std::nullopt);
}

// Only another device sending the stream replaces the destinations with the note, whatever is
// saved; no answers, no sender and this computer sending all list them.
TEST_F(DestinationsListView, TheSenderDecidesBetweenTheDestinationsAndTheNote) {
  save("morning", Kind::youTube, "Morning stream", std::nullopt, streamKey);
  save("evening", Kind::youTube, "Evening stream", std::nullopt, streamKey);
  showList();
  const std::vector<RowReading> listed = {
      recordRow,
      {"sunday.destination.youTube", "Morning stream", "Key saved", false, "Test connect"},
      {"sunday.destination.youTube", "Evening stream", "Key saved", false, "Test connect"}};
  struct Case {
    const char* name;
    std::optional<std::optional<Sender>> sender;  // none: not answered
    bool noted;
  };
  const std::vector<Case> cases = {{"unanswered", std::nullopt, false},
                                   {"no sender", std::optional<Sender>(), false},
                                   {"tessary", Sender::tessary, false},
                                   {"something else", Sender::somethingElse, true},
                                   {"tessary again", Sender::tessary, false}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    if (each.sender) {
      Studio::SetupAnswers answers;
      answers.sender = *each.sender;
      rig->setup().answer(answers, false);
      settle();
    }
    EXPECT_EQ(note().isVisible(), each.noted);
    EXPECT_EQ(add().isVisible(), !each.noted);
    if (each.noted) {
      EXPECT_EQ(rows(), std::vector<RowReading>{recordRow});
      EXPECT_EQ(note().text(),
                "Tessary records and adds graphics. Start the stream on your switcher too.");
      EXPECT_EQ(note().textFormat(), Qt::PlainText);
      EXPECT_LT(note().y(), rowsNamed("sunday.destination.record").at(0)->y());
      grab("another-device-sends");
    } else {
      EXPECT_EQ(rows(), listed);
      EXPECT_EQ(rowsNamed("sunday.destination.youTube").size(), 2u);
    }
  }
}

// A keyless row asks for its key through the model; the key saved in the sheet shows at once.
TEST_F(DestinationsListView, AKeylessDestinationAsksForItsKey) {
  save("morning", Kind::youTube, "Morning stream", std::nullopt, std::nullopt);
  save("page", Kind::facebook, "Church page", std::nullopt, streamKey);
  showList();
  EXPECT_EQ(
      rows(),
      (std::vector<RowReading>{
          recordRow,
          {"sunday.destination.youTube", "Morning stream", "Needs a key", true, "Add the key"},
          {"sunday.destination.facebook", "Church page", "Key saved", false, "Test connect"}}));
  const std::vector<std::string> actions = {"Replace key", "Remove\u2026"};
  EXPECT_EQ(menu("Morning stream"), actions);
  EXPECT_EQ(menu("Church page"), actions);
  grab("needs-a-key");

  choose("Church page", "Replace key");
  EXPECT_EQ(model->addingKeyFor.get(), std::optional<std::string>("page"));
  model->addingKeyFor.set(std::nullopt);

  press("Morning stream");
  settle();
  EXPECT_EQ(model->addingKeyFor.get(), std::optional<std::string>("morning"));
  presentSheet();
  saveSheet(std::nullopt, std::nullopt, std::nullopt, streamKey);
  EXPECT_TRUE(sheet.isNull());
  EXPECT_EQ(model->addingKeyFor.get(), std::nullopt);
  EXPECT_EQ(rig->session().keys().read("morning"), streamKey);
  EXPECT_EQ(status("Morning stream"), "Key saved");
  EXPECT_FALSE(row("Morning stream").inputs().warn);
  grab("key-saved");
}

TEST_F(DestinationsListView, ADestinationAddedInTheSheetIsTestedAndWorks) {
  showList();
  click(add());
  settle();
  presentSheet();
  saveSheet(Kind::custom, "Church", atNginx(), streamKey);
  EXPECT_FALSE(model->addingDestination.get());
  ASSERT_EQ(
      rows(),
      (std::vector<RowReading>{
          recordRow, {"sunday.destination.custom", "Church", "Key saved", false, "Test connect"}}));

  press("Church");
  redraw();
  EXPECT_EQ(status("Church"), "Testing\u2026");
  EXPECT_FALSE(row("Church").inputs().warn);
  grab("testing");
  ASSERT_TRUE(answered());
  EXPECT_EQ(status("Church"), "Key works");
  EXPECT_FALSE(row("Church").inputs().warn);
  EXPECT_EQ(row("Church").inputs().primary->title, "Test connect");
  grab("key-works");
}

// A failed test reads the same for a refused key and a port where nothing listens, and a test
// run again keeps the warning until it answers.
TEST_F(DestinationsListView, AWrongKeyAndAClosedPortDidNotConnect) {
  save("wrong", Kind::custom, "Wrong key", atNginx(), "not-the-key");
  save("closed", Kind::custom, "Closed port", at(TestSupport::NginxRtmpServer::freePort()),
       streamKey);
  showList();
  for (const std::string name : {"Wrong key", "Closed port"}) {
    SCOPED_TRACE(name);
    press(name);
    ASSERT_TRUE(answered());
    EXPECT_EQ(status(name), "Did not connect");
    EXPECT_TRUE(row(name).inputs().warn);
  }
  grab("did-not-connect");

  press("Wrong key");
  redraw();
  EXPECT_EQ(status("Wrong key"), "Testing\u2026");
  EXPECT_TRUE(row("Wrong key").inputs().warn);
  grab("testing-again");
  ASSERT_TRUE(answered());
  EXPECT_EQ(status("Wrong key"), "Did not connect");
}

// A test of a server that takes the connection and never answers, started before a good one,
// holds up not the good one's result, and what it gives later changes nothing.
TEST_F(DestinationsListView, AnOlderUnansweredTestLeavesTheNewerResult) {
  auto silent = std::make_unique<TestSupport::SilentServer>();
  save("church", Kind::custom, "Church", at(silent->port()), streamKey);
  showList();
  press("Church");
  redraw();
  EXPECT_EQ(status("Church"), "Testing\u2026");
  ASSERT_TRUE(settledUntil([&] { return silent->waiting() == 1; }));

  ASSERT_EQ(rig->session().update(
                SavedDestination("church", Kind::custom, "Church", Platform::Url(atNginx()))),
            std::nullopt);
  settle();
  press("Church");
  redraw();
  EXPECT_EQ(status("Church"), "Testing\u2026");
  ASSERT_TRUE(answered());
  EXPECT_EQ(status("Church"), "Key works");
  EXPECT_EQ(silent->waiting(), 1) << "the newer answer came while the older test still waited";
  // Whatever is still on its way from the silent server changes nothing.
  silent.reset();
  QTest::qWait(200);
  settle();
  EXPECT_EQ(status("Church"), "Key works");
  EXPECT_TRUE(rig->sunday().testing().empty());
}

// "Remove…" takes the destination and its key at once, asking nothing; the other row stays.
TEST_F(DestinationsListView, RemoveTakesTheDestinationAndItsKeyAtOnce) {
  save("morning", Kind::youTube, "Morning stream", std::nullopt, streamKey);
  save("page", Kind::facebook, "Church page", std::nullopt, "page-key");
  showList();
  choose("Morning stream", "Remove\u2026");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  for (QWidget* each : QApplication::topLevelWidgets()) {
    EXPECT_EQ(dynamic_cast<QMessageBox*>(each), nullptr);
  }
  EXPECT_EQ(rows(), (std::vector<RowReading>{recordRow,
                                             {"sunday.destination.facebook", "Church page",
                                              "Key saved", false, "Test connect"}}));
  ASSERT_EQ(rig->session().destinations().size(), 1u);
  EXPECT_EQ(rig->session().keys().read("morning"), std::nullopt);
  EXPECT_EQ(rig->session().keys().read("page"), "page-key");
  grab("after-removal");
}

// A custom destination without an address (as an older build could leave one) has nowhere to
// connect to: its test does nothing.
TEST_F(DestinationsListView, ACustomDestinationWithoutAnAddressIsNotTested) {
  rig->session().setDestinations({SavedDestination("church", Kind::custom, "Church")});
  ASSERT_TRUE(rig->session().keys().save(streamKey, "church"));
  showList();
  EXPECT_EQ(status("Church"), "Key saved");
  press("Church");
  redraw();
  EXPECT_TRUE(rig->sunday().testing().empty());
  settle();
  EXPECT_EQ(status("Church"), "Key saved");
  EXPECT_FALSE(row("Church").inputs().warn);
}

// While a service runs nothing is disabled, and a test reports what the server says.
TEST_F(DestinationsListView, NothingIsDisabledWhileLive) {
  save("church", Kind::custom, "Church", atNginx(), streamKey);
  save("morning", Kind::youTube, "Morning stream", std::nullopt, std::nullopt);
  showList();
  ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
  ASSERT_EQ(rig->session().goLiveAtOnce("Morning", true, {}, false), std::nullopt);
  settle();
  ASSERT_TRUE(rig->session().isLive());
  for (QAbstractButton* button : list->findChildren<QAbstractButton*>()) {
    EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
  }
  press("Church");
  ASSERT_TRUE(answered());
  EXPECT_EQ(status("Church"), "Key works");
  press("Morning stream");
  settle();
  EXPECT_EQ(model->addingKeyFor.get(), std::optional<std::string>("morning"));
  endService();
}

// A very long name with line breaks stays on one line of the row's height.
TEST_F(DestinationsListView, ALongNameStaysOnOneLine) {
  std::string name;
  while (name.size() < 10000) name += "St Anne's\nmorning stream ";
  save("long", Kind::youTube, name, std::nullopt, streamKey);
  showList();
  EditableRow& longRow = *rowsNamed("sunday.destination.youTube").at(0);
  EXPECT_EQ(longRow.height(), 44);
  EXPECT_LE(list->minimumSizeHint().width(), 520);
  for (QWidget* each : longRow.findChildren<QWidget*>()) {
    if (auto* line = dynamic_cast<QovVovividir::OneLineText*>(each); line && line->isVisible()) {
      EXPECT_LE(line->height(), 30);
    }
  }
  grab("long-name");
}

}  // namespace
}  // namespace DestinationsListTests
