// The destinations panel over the studio's real service session, its keys in a memory store:
// the rows and their key states, what live disables, the connection tests against a real nginx
// and other real peers on 127.0.0.1, the remove alert, the sheets, and when the key states are
// read.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/Sources/DestinationsPanelFixture.h"
#include "QovVovividir/Prepare/Sources/MuteRTMPServer.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/UnansweredPort.h"

namespace DestinationsPanelTests {
namespace {

const std::string streamKey = "st-annes-key-7f3a";

class DestinationsPanelTest : public PanelTest {
 protected:
  void SetUp() override { openWith(Studio::SecretStore::memory()); }

  std::string at(std::uint16_t port) const {
    return "rtmp://127.0.0.1:" + std::to_string(port) + "/live";
  }
  std::string atNginx() const { return at(nginx.rtmpPort()); }

  // The sheet that button opens.
  QovVovividir::DestinationSheet& opened(const std::string& identifier) {
    click(button(identifier));
    if (panel->sheet() == nullptr) ADD_FAILURE() << identifier << " opened no sheet";
    return *panel->sheet();
  }

  void endService() {
    if (rig->session().isLive()) rig->session().end();
    EXPECT_TRUE(
        eventually([&] { return !rig->session().isLive() && !rig->session().isRecording(); }));
    settle();
  }

  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey};
};

TEST_F(DestinationsPanelTest, WithNoDestinationItSaysSoAndOffersTheAdd) {
  showPanel();
  EXPECT_EQ(panel->objectName(), "destinations");
  EXPECT_TRUE(part<QLabel>("destinations.empty").isVisible());
  EXPECT_EQ(part<QLabel>("destinations.empty").text(),
            "No destination yet: Go live records on this computer only.");
  EXPECT_EQ(part<QLabel>("destinations.empty").textFormat(), Qt::PlainText);
  EXPECT_TRUE(button("destinations.add").isEnabled());
  EXPECT_EQ(button("destinations.add").text(), "Add a destination");
  grab("empty");

  save("church", Kind::custom, "Church", atNginx(), streamKey);
  settle();
  EXPECT_FALSE(part<QLabel>("destinations.empty").isVisible());
  EXPECT_NE(find("destinations.church"), nullptr);
}

// A row's buttons follow its key and live: Test needs a key and no service; Change… and
// remove need only no service; the add button is never disabled.
TEST_F(DestinationsPanelTest, KeysAndLiveDecideWhatCanBePressed) {
  save("keyed", Kind::youTube, "Morning stream", std::nullopt, streamKey);
  save("keyless", Kind::facebook, "Church page", std::nullopt, std::nullopt);
  showPanel();
  EXPECT_EQ(keyState("keyed"), "Key saved in your keyring");
  EXPECT_EQ(keyState("keyless"), "Needs a key");
  grab("key-states");

  struct Expected {
    const char* id;
    bool test;
    bool change;
    bool remove;
  };
  const auto expect = [&](const std::vector<Expected>& rows) {
    for (const Expected& row : rows) {
      SCOPED_TRACE(row.id);
      const std::string id = std::string("destinations.") + row.id;
      EXPECT_EQ(button(id + ".test").isEnabled(), row.test);
      EXPECT_EQ(button(id + ".change").isEnabled(), row.change);
      EXPECT_EQ(part(id + ".remove").isEnabled(), row.remove);
    }
    EXPECT_TRUE(button("destinations.add").isEnabled());
  };
  expect({{"keyed", true, true, true}, {"keyless", false, true, true}});

  goLive();
  expect({{"keyed", false, false, false}, {"keyless", false, false, false}});
  grab("live");

  endService();
  expect({{"keyed", true, true, true}, {"keyless", false, true, true}});
}

// Each sentence a test can end with, from a real peer: nginx checking its key, a port nothing
// listens on, one whose connections are never taken (unreachable when the time is up), a server
// that goes quiet after the handshake, and a custom destination without a server address.
TEST_F(DestinationsPanelTest, EachTestSaysItsOwnSentenceUnderItsRow) {
  const TestSupport::UnansweredPort silent;
  const MuteRTMPServer mute;
  save("ready", Kind::custom, "Church", atNginx(), streamKey);
  save("refused", Kind::custom, "Hall", atNginx(), "not-the-key");
  save("closed", Kind::custom, "Annexe", at(TestSupport::NginxRtmpServer::freePort()), streamKey);
  save("silent", Kind::custom, "Chapel", at(silent.port()), streamKey);
  save("mute", Kind::custom, "Crypt", at(mute.port()), streamKey);
  list(SavedDestination("nowhere", Kind::custom, "Garden"), streamKey);
  showPanel();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ready", "Church is ready: it took the address and the stream key."},
      {"refused", "Hall did not accept the stream key. Copy the key again and replace it."},
      {"closed", "Could not reach Annexe. Check the internet connection and the server address."},
      {"silent", "Could not reach Chapel. Check the internet connection and the server address."},
      {"nowhere", "Type the server address."},
  };
  // All pressed together: each row waits for its own answer.
  for (const auto& [id, sentence] : cases) test(id);
  for (const auto& [id, sentence] : cases) {
    if (id == "nowhere") continue;  // answered at once: nothing to try
    EXPECT_EQ(button("destinations." + id + ".test").text(), QString::fromUtf8("Testing…")) << id;
    EXPECT_FALSE(button("destinations." + id + ".test").isEnabled()) << id;
  }
  grab("testing");
  ASSERT_TRUE(answered());
  for (const auto& [id, sentence] : cases) {
    EXPECT_EQ(said(id).toStdString(), sentence) << id;
    EXPECT_EQ(button("destinations." + id + ".test").text(), "Test connect") << id;
  }
  grab("tested");
}

// A new test clears the row's last sentence at once; a test still running when the service
// goes live still answers its row.
TEST_F(DestinationsPanelTest, ATestClearsTheLastSentenceAndCarriesOnWhileLive) {
  save("ready", Kind::custom, "Church", atNginx(), streamKey);
  showPanel();
  test("ready");
  ASSERT_TRUE(answered());
  ASSERT_EQ(said("ready"), "Church is ready: it took the address and the stream key.");

  test("ready");
  EXPECT_EQ(said("ready"), "");
  EXPECT_EQ(button("destinations.ready.test").text(), QString::fromUtf8("Testing…"));
  goLive();
  ASSERT_TRUE(answered());
  EXPECT_EQ(said("ready"), "Church is ready: it took the address and the stream key.");
  EXPECT_FALSE(button("destinations.ready.test").isEnabled());
  endService();
}

// The panel gone before its test answers: the answer finds nothing to write to.
TEST_F(DestinationsPanelTest, APanelGoneBeforeTheAnswerIsLeftAlone) {
  save("ready", Kind::custom, "Church", atNginx(), streamKey);
  showPanel();
  test("ready");
  panel.reset();
  ASSERT_TRUE(eventually([&] { return nginx.connections() == 1; }));
  for (int round = 0; round < 50; ++round) {
    settle();
    QTest::qWait(2);
  }
}

TEST_F(DestinationsPanelTest, RemovingAsksFirstAndTakesTheKeyWithIt) {
  save("church", Kind::custom, "Church", atNginx(), streamKey);
  save("hall", Kind::custom, "Hall", atNginx(), streamKey);
  showPanel();

  QMessageBox& cancelled = askToRemove("church");
  EXPECT_EQ(cancelled.text(), "Remove Church?");
  EXPECT_EQ(cancelled.informativeText(), "Its stream key is removed from this computer's keyring.");
  EXPECT_EQ(cancelled.textFormat(), Qt::PlainText);
  grab("remove-alert");
  ViewTests::saveGrab(cancelled, "Sources", "destinations-remove-alert-box");
  answer(cancelled, "Cancel");
  EXPECT_EQ(panel->alert(), nullptr);

  QMessageBox& escaped = askToRemove("church");
  QTest::keyClick(&escaped, Qt::Key_Escape);
  settle();
  EXPECT_EQ(panel->alert(), nullptr);
  EXPECT_EQ(rig->session().destinations().size(), 2u);
  EXPECT_EQ(rig->session().keys().read("church"), streamKey);

  QMessageBox& confirmed = askToRemove("church");
  const QList<QAbstractButton*> choices = confirmed.buttons();
  const auto remove = std::find_if(choices.begin(), choices.end(),
                                   [](QAbstractButton* each) { return each->text() == "Remove"; });
  ASSERT_NE(remove, choices.end());
  EXPECT_EQ(confirmed.buttonRole(*remove), QMessageBox::DestructiveRole);
  answer(confirmed, "Remove");
  EXPECT_EQ(find("destinations.church"), nullptr);
  EXPECT_NE(find("destinations.hall"), nullptr);
  EXPECT_EQ(rig->session().keys().read("church"), std::nullopt);
  EXPECT_EQ(rig->session().keys().read("hall"), streamKey);
}

// The question is about the row whose trash was pressed, and so is the removal, whatever
// happened to the list while it was up.
TEST_F(DestinationsPanelTest, TheAlertKeepsToThePressedRowsDestination) {
  save("church", Kind::custom, "Church", atNginx(), streamKey);
  save("hall", Kind::custom, "Hall", atNginx(), streamKey);
  showPanel();
  QMessageBox& alert = askToRemove("hall");
  EXPECT_EQ(alert.text(), "Remove Hall?");
  rig->session().remove("church");
  save("annexe", Kind::custom, "Annexe", atNginx(), streamKey);
  settle();
  ASSERT_EQ(panel->alert(), &alert);
  EXPECT_EQ(alert.text(), "Remove Hall?");
  answer(alert, "Remove");
  ASSERT_EQ(rig->session().destinations().size(), 1u);
  EXPECT_EQ(rig->session().destinations()[0].id, "annexe");
  EXPECT_EQ(find("destinations.hall"), nullptr);
}

// A pasted name of 10 kB with line breaks keeps to one cut line in its row and in the question,
// and the panel keeps the width its page gives it.
TEST_F(DestinationsPanelTest, AHugeNameStaysOnOneCutLine) {
  const std::string name = "St Anne's\nmorning " + std::string(10'000, 'w');
  save("huge", Kind::custom, name, atNginx(), streamKey);
  showPanel();
  EXPECT_EQ(panel->width(), 420);
  const QWidget& row = part("destinations.huge");
  EXPECT_LE(row.width(), 420);
  EXPECT_LT(row.height(), 200);
  EXPECT_LE(part("destinations.huge.remove").geometry().right(), row.width());
  grab("huge-name");
  QMessageBox& alert = askToRemove("huge");
  EXPECT_FALSE(alert.text().contains('\n'));
  EXPECT_LT(alert.text().size(), 200);
  EXPECT_TRUE(alert.text().startsWith("Remove St Anne's morning w"));
  EXPECT_TRUE(alert.text().endsWith("?"));
  answer(alert, "Cancel");
}

// Add and Change open the destination sheet; Escape closes it as Cancel does, Return saves.
TEST_F(DestinationsPanelTest, TheSheetsAddAndChangeAndCloseOnTheirKeys) {
  showPanel();
  EXPECT_EQ(opened("destinations.add").form().editing(), std::nullopt);
  QTest::keyClick(panel->sheet(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(panel->sheet(), nullptr);
  EXPECT_TRUE(rig->session().destinations().empty());

  click(button("destinations.add"));
  ASSERT_NE(panel->sheet(), nullptr);
  QWidget* name = panel->sheet()->findChild<QWidget*>("destination.name");
  QWidget* key = panel->sheet()->findChild<QWidget*>("destination.key");
  ASSERT_TRUE(name && key);
  QTest::keyClicks(name, "Morning stream");
  QTest::keyClicks(key, QString::fromStdString(streamKey));
  QTest::keyClick(key, Qt::Key_Return);
  settle();
  EXPECT_EQ(panel->sheet(), nullptr);
  ASSERT_EQ(rig->session().destinations().size(), 1u);
  const std::string id = rig->session().destinations()[0].id;
  EXPECT_EQ(keyState(id), "Key saved in your keyring");

  EXPECT_EQ(opened("destinations." + id + ".change").form().editing(), id);
  ViewTests::saveGrab(*panel->sheet(), "Sources", "destinations-change-sheet");
  QTest::keyClick(panel->sheet(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(panel->sheet(), nullptr);
}

// Each key state is a keyring round trip: read when the rows are built (shown, the list or
// live changed, a sheet closed), never for a paint.
TEST_F(DestinationsPanelTest, KeyStatesAreReadWhenTheRowsAreBuiltNotWhenPainted) {
  save("church", Kind::custom, "Church", atNginx(), streamKey);
  save("hall", Kind::custom, "Hall", atNginx(), streamKey);
  *reads = 0;
  panel = std::make_unique<DestinationsPanel>(*rig);
  settle();
  EXPECT_EQ(*reads, 0) << "nothing read while hidden";
  showPanel();
  settle();
  const int shown = *reads;
  EXPECT_GE(shown, 2);
  for (int paint = 0; paint < 5; ++paint) {
    panel->repaint();
    panel->grab();
  }
  settle();
  EXPECT_EQ(*reads, shown);

  rig->session().remove("hall");
  settle();
  EXPECT_GT(*reads, shown);
  const int removed = *reads;
  click(button("destinations.add"));
  QTest::keyClick(panel->sheet(), Qt::Key_Escape);
  settle();
  EXPECT_GT(*reads, removed);
}

}  // namespace
}  // namespace DestinationsPanelTests
