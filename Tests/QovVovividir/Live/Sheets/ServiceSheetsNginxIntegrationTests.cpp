// The service sheets against real peers: a stream key saved by the go-live sheet into a real
// keyring, the service started by the sheet publishing to a real nginx, and the end and
// next-service questions asked and answered while it streams. ffprobe reads what nginx got.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "OutputKit/Service/StreamKeys.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Live/Sheets/EndSheet.h"
#include "QovVovividir/Live/Sheets/GoLiveSheet.h"
#include "QovVovividir/Live/Sheets/KeyringSession.h"
#include "QovVovividir/Live/Sheets/NextServiceSheet.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/CommandOutput.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;
using QovVovividir::WrappedText;

// The one value that nginx is set up with, that is typed into the sheet and that is searched for
// on disk, so the three cannot drift apart.
const std::string streamKey = "sheet-live-key-7781";
using Asked = std::pair<std::string, std::string>;

// Whether a file under the folder holds the text anywhere in its bytes.
bool anyFileHolds(const fs::path& folder, const std::string& text) {
  // A single file such as defaults.json needs its own branch, because recursive_directory_iterator
  // throws when given something other than a folder.
  if (fs::is_regular_file(folder)) {
    std::ostringstream bytes;
    bytes << std::ifstream(folder, std::ios::binary).rdbuf();
    return bytes.str().find(text) != std::string::npos;
  }
  // A folder that may not be read is passed over instead of ending the walk with an exception.
  for (const auto& entry : fs::recursive_directory_iterator(
           folder, fs::directory_options::skip_permission_denied)) {
    // Sockets and pipes are skipped as well as folders; opening a pipe to read could block the
    // test.
    if (!entry.is_regular_file()) continue;
    // A new buffer for each file: inserting an empty file's rdbuf() sets the failbit, and a shared
    // stream would then take in nothing from the files after it.
    std::ostringstream bytes;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    if (bytes.str().find(text) != std::string::npos) {
      // Names the file here, since the caller knows just the folder it asked about.
      ADD_FAILURE() << entry.path();
      return true;
    }
  }
  return false;
}

// "codec,width,height" of each stream of a file nginx received, one a line.
std::string streamsOf(const fs::path& file) {
  // csv=p=0 leaves out the section name, and sound has no width or height, so a file with both
  // gives "h264,1920,1080" and then a bare "aac".
  return TestSupport::commandOutput(std::string(TESSARY_FFPROBE) +
                                    " -v error -show_entries stream=codec_name,width,height -of "
                                    "csv=p=0 '" + file.string() + "'");
}

// Each test calls openWithKeyring() first; SetUp from the base shows the window but opens no
// studio.
class SheetsOverNginx : public SheetFixtures::SheetTest {
 protected:
  // The church's studio with its stream keys in the test's keyring.
  void openWithKeyring() {
    ASSERT_TRUE(keyring.ready()) << "no keyring answered";
    // Opens the rig directly, so that its secrets come from the keychain store under the same
    // service name that the tests read back. The hd canvas is what later makes ffprobe report 1920
    // by 1080.
    rig = Studio::Rig::open(account, church, folders, lock, RigFixtures::churchInputs(),
                            [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; },
                            defaults,
                            Studio::SecretStore::keychain(OutputKit::StreamKeys::keychainService),
                            false, StreamBase::CanvasSize::hd, main,
                            [this](const Telemetry::TelemetryEvent& event) {
                              events.push_back(event);
                            });
    // The session cannot go live until it is ready, so the tests must not reach for a sheet's
    // button sooner.
    ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
  }

  std::string address() const {
    // The port is asked of the running server, and the key is left out because the sheet has a
    // field of its own for it.
    return "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live";
  }

  // Adds the church's own server through a go-live sheet and goes live recording; the sheet's
  // problem, if any.
  std::optional<std::string> goLiveThroughTheSheet(bool record) {
    // A local sheet with `window` as its parent: leaving the function destroys it, and Qt then
    // takes it off the window's list of children.
    QovVovividir::GoLiveSheet sheet(main, *rig, close, &window);
    sheet.open();
    settle();
    // The order follows the form: "add" opens it, the custom kind brings the address and key
    // fields, and the destination must be saved before "go".
    press(sheet, "golive.add");
    press(sheet, "golive.add.kind.custom");
    QTest::keyClicks(sheet.findChild<QLineEdit*>("golive.add.address"),
                     QString::fromStdString(address()));
    QTest::keyClicks(sheet.findChild<QLineEdit*>("golive.add.key"),
                     QString::fromStdString(streamKey));
    press(sheet, "golive.add.save");
    // Recording starts switched on, so one press turns it off and a recording service needs none.
    if (!record) press(sheet, "golive.record");
    press(sheet, "golive.go");
    auto* problem = sheet.findChild<WrappedText*>("golive.problem");
    // isVisibleTo asks whether the text would show if the sheet did, so the answer does not depend
    // on the sheet itself being on screen.
    if (problem->isVisibleTo(&sheet)) return problem->text().toStdString();
    EXPECT_FALSE(sheet.isVisible());
    return std::nullopt;
  }

  void press(QWidget& sheet, const char* name) {
    QWidget* found = sheet.findChild<QWidget*>(name);
    ASSERT_NE(found, nullptr) << name;
    // The name may belong to the button itself or to a row around a toggle. A row has no click of
    // its own, so the toggle inside it gets the focus and then Space.
    if (auto* button = qobject_cast<QAbstractButton*>(found)) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else if (auto* toggle = found->findChild<QAbstractButton*>()) {
      toggle->setFocus();
      QTest::keyClick(toggle, Qt::Key_Space);
    }
    // A press may show or hide parts of the form, and the next step looks for them at once.
    settle();
  }

  // nginx has the publish under the key and some seconds of it.
  bool publishing() {
    // Asks for exactly one recording, so it fits just the first publish of a test; after a second
    // it would stay false. More than 50,000 bytes means that media has arrived, not merely a file
    // header.
    return settledUntil([&] {
      const auto files = nginx.recordings();
      return files.size() == 1 && fs::file_size(files[0]) > 50'000;
    });
  }

  // Declared before `nginx`, so the keyring comes up first and goes down last.
  SheetFixtures::KeyringSession keyring;
  // `folder` belongs to the base class and so already exists when this member is built.
  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey, {}, true};
};

using GoLiveSheetOverNginx = SheetsOverNginx;
using ConfirmSheetOverNginx = SheetsOverNginx;

TEST_F(GoLiveSheetOverNginx, SavesTheKeyInTheKeyringAndPublishesOnceUntilEnded) {
  openWithKeyring();
  ASSERT_EQ(goLiveThroughTheSheet(true), std::nullopt);
  EXPECT_EQ(closed, 1);
  ASSERT_EQ(rig->session().destinations().size(), 1u);
  const Studio::SavedDestination& saved = rig->session().destinations()[0];
  EXPECT_EQ(saved.name, "Other server");
  // Read through a newly made store, so the key must have reached the keyring and not just the
  // session's memory.
  EXPECT_EQ(Studio::SecretStore::keychain(OutputKit::StreamKeys::keychainService).read(saved.id),
            streamKey);
  // The keyring's own home is searched too: what it writes there must not show the key as plain
  // text. The nginx folder is not in the list, as that server is handed the key itself.
  for (const fs::path& place : {folder / "Tessary", folder / "Recordings", folder / "defaults.json",
                                keyring.home().path()}) {
    // Some of these may never have been written, and walking a folder that does not exist would
    // throw.
    if (fs::exists(place)) {
      EXPECT_FALSE(anyFileHolds(place, streamKey)) << "written in the clear";
    }
  }
  EXPECT_TRUE(rig->session().isLive());
  EXPECT_TRUE(rig->session().isRecording());
  ASSERT_TRUE(publishing());

  // While live the first sheet is gone; a second one is refused by the session.
  {
    // The block destroys this sheet before the service is ended, so it does not outlast what it
    // asked about.
    QovVovividir::GoLiveSheet again(main, *rig, close, &window);
    again.open();
    settle();
    QTest::mouseClick(again.findChild<QovButton*>("golive.go"), Qt::LeftButton);
    settle();
    EXPECT_EQ(again.findChild<WrappedText*>("golive.problem")->text(),
              "The service is already live.");
    EXPECT_TRUE(again.isVisible());
  }

  endService();
  // Still one recording: the refused second sheet opened no further publish, nor did the first one
  // break off and reconnect.
  ASSERT_EQ(nginx.recordings().size(), 1u);
  EXPECT_EQ(streamsOf(nginx.recordings()[0]), "h264,1920,1080\naac\n");
}

// The end question follows what runs; Return keeps; "Get ready" starts the next recording on
// the same publish; "End" ends it all.
TEST_F(ConfirmSheetOverNginx, TheEndAndNextServiceQuestionsWhileStreaming) {
  openWithKeyring();
  // Builds a new sheet at each call, so its words are those for what runs at that moment. The
  // caller owns it and must let go of it before `window` is destroyed.
  const auto endSheet = [&] {
    auto sheet = std::make_unique<QovVovividir::EndSheet>(*rig, close, &window);
    sheet->open();
    settle();
    return sheet;
  };
  const auto asked = [](QWidget& sheet) {
    return Asked(sheet.findChild<WrappedText*>("end.title")->text().toStdString(),
                     sheet.findChild<QovButton*>("end.keep")->text().toStdString());
  };

  {
    const auto idle = endSheet();
    EXPECT_EQ(asked(*idle), (Asked{"End the service?", "Keep going"}));
    EXPECT_EQ(idle->findChild<QovButton*>("end.confirm")->buttonStyle().kind,
              QovButtonStyle::Kind::live);
    // With nothing running, the press must still close the sheet instead of leaving the operator
    // in front of it.
    QTest::mouseClick(idle->findChild<QovButton*>("end.confirm"), Qt::LeftButton);
    EXPECT_FALSE(idle->isVisible()) << "End closes even with nothing to end";
    ViewTests::saveGrab(*idle, "Sheets", "end-service");
  }

  ASSERT_EQ(goLiveThroughTheSheet(false), std::nullopt);
  ASSERT_TRUE(publishing());
  {
    const auto streaming = endSheet();
    EXPECT_EQ(asked(*streaming), (Asked{"End the stream?", "Keep streaming"}));
    ViewTests::saveGrab(*streaming, "Sheets", "end-stream");
  }
  // Waits until the stream has stopped, so that the next service opens a publish of its own and
  // not a continuation of this one.
  endService();

  // Goes live without a sheet, using the destination saved by the earlier one; that it can stream
  // again shows the saved entry outlives a service.
  ASSERT_EQ(rig->session().goLiveAtOnce("Morning", true, {rig->session().destinations()[0].id},
                                        false),
            std::nullopt);
  // One recording is left from the service before and one is new. publishing() cannot be used
  // here, since it wants a single file.
  ASSERT_TRUE(settledUntil([&] { return nginx.recordings().size() == 2; }));
  const auto both = endSheet();
  EXPECT_EQ(asked(*both), (Asked{"End the stream? Recording stops too.", "Keep streaming"}));
  ViewTests::saveGrab(*both, "Sheets", "end-stream-and-recording");
  // Neither key may end a service by accident. The sheet is opened anew for each, because the key
  // before it may have closed it.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    both->open();
    settle();
    QTest::keyClick(both.get(), key);
    settle();
    EXPECT_TRUE(rig->session().isLive());
  }

  QovVovividir::NextServiceSheet next(*rig, close, &window);
  next.open();
  settle();
  ViewTests::saveGrab(next, "Sheets", "next-service");
  // The sheets used so far have already raised `closed`, so the check below is on the difference.
  const int before = closed;
  QTest::mouseClick(next.findChild<QovButton*>("nextservice.confirm"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(next.isVisible());
  EXPECT_EQ(closed, before + 1);
  // run() is tested first because there may be no run for a moment between the old one and the
  // new.
  ASSERT_TRUE(eventually([&] { return rig->session().run() && rig->session().run()->name == "Next service"; }));
  EXPECT_TRUE(rig->session().isRecording());
  EXPECT_TRUE(rig->session().isStreaming());
  // Index 1 is the publish begun by this service. It must go on filling after the change of run,
  // while a dropped and reopened stream would have added a third file.
  ASSERT_TRUE(settledUntil([&] { return fs::file_size(nginx.recordings()[1]) > 100'000; }));
  EXPECT_EQ(nginx.recordings().size(), 2u) << "the stream stayed on its one publish";

  both->open();
  settle();
  QTest::mouseClick(both->findChild<QovButton*>("end.confirm"), Qt::LeftButton);
  EXPECT_FALSE(both->isVisible());
  // Waits just for the session to leave live; TearDown calls endService(), which sees to the
  // recorder and the stream output.
  ASSERT_TRUE(eventually([&] { return !rig->session().isLive(); }));
}

TEST_F(ConfirmSheetOverNginx, RecordingOnlyAsksToStopRecordingAndGetReadyWhileIdleChangesNothing) {
  openWithKeyring();
  QovVovividir::NextServiceSheet next(*rig, close, &window);
  next.open();
  settle();
  QTest::mouseClick(next.findChild<QovButton*>("nextservice.confirm"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(next.isVisible());
  // The sheet calls close even when there was no service to follow, so its owner still learns that
  // it is done.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(rig->session().isLive());

  // The sheet open before the service went live asks for what runs once it is drawn again.
  QovVovividir::EndSheet end(*rig, close, &window);
  end.open();
  settle();
  ASSERT_EQ(end.findChild<WrappedText*>("end.title")->text(), "End the service?");
  // Recording on and no destinations: the one mix of the two in this file that records without
  // streaming.
  ASSERT_EQ(rig->session().goLiveAtOnce("", true, {}, false), std::nullopt);
  // repaint() draws at once instead of queueing, which is when the open sheet looks again at what
  // runs.
  end.repaint();
  settle();
  EXPECT_EQ(end.findChild<WrappedText*>("end.title")->text(), "Stop recording and end the service?");
  // With no stream running the button does not say "Keep streaming", though a service is live.
  EXPECT_EQ(end.findChild<QovButton*>("end.keep")->text(), "Keep going");
  ViewTests::saveGrab(end, "Sheets", "end-recording");
  QTest::mouseClick(end.findChild<QovButton*>("end.keep"), Qt::LeftButton);
  EXPECT_TRUE(rig->session().isLive());
  endService();
}

}  // namespace
