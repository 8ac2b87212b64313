#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Library/Picker/AlbumPickerFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "SourcesAddSheetFixture.h"

namespace {

using namespace SourcesAddSheetFixtures;
using Event = Telemetry::TelemetryEvent;

// The wizard offering the church's library: a real board over the maker served locally, whose
// checks and downloads wait for the test.
class SourcesAddSheetLibraryTest : public SourcesAddSheetTest {
 protected:
  void SetUp() override {
    SourcesAddSheetTest::SetUp();
    openChurch();
    viewsMain = &library.main;
  }

  SourcesAddSheet* openLibrary() {
    return openSheet({{},
                      QovVovividir::BrevaneContent{QovVovividir::BrevaneContent::SignedIn{
                          library.board, Platform::Url("https://web.example/")}},
                      {},
                      {}});
  }
  // Both queues and Qt's events, until nothing is left to run.
  void settleBoth() {
    for (int round = 0; round < 4; ++round) {
      library.settle();
      settle();
    }
  }
  // Runs the board's held work in order, and waits for what the maker answers, until the
  // sheet is not fetching and the board has been idle for a few rounds (or a while has passed).
  void answer() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int idle = 0; idle < 3 && std::chrono::steady_clock::now() < until;) {
      bool stepped = false;
      for (TestSupport::HeldWork* worker : {library.checks.get(), library.downloads.get()}) {
        if (worker->count() == 0) continue;
        library.step(*worker);
        stepped = true;
      }
      settleBoth();
      idle = stepped || (sheet() != nullptr && wizard().fetching()) ? 0 : idle + 1;
    }
  }
  // Asks the board for the welcome bar's choice again and waits for its answer: the board
  // answers in order, so every earlier request has been answered too.
  bool boardAnswered() {
    std::vector<Studio::LibraryPicture> picks;
    for (const Studio::LibraryAlbum& album : library.board->albums(Studio::LibraryShelf::packs)) {
      for (const Studio::LibraryPicture& picture : library.board->picturesIn(album)) {
        if (picture.id == "pack-bars/welcome-bar.png") picks.push_back(picture);
      }
    }
    const auto answered = std::make_shared<bool>(false);
    library.board->choices(picks, std::nullopt, [answered](auto) { *answered = true; });
    for (int round = 0; round < 50 && !*answered; ++round) answer();
    return *answered && picks.size() == 1;
  }
  void press(const std::string& name) {
    QWidget* target = AlbumPickerTests::tile(host(), name);
    ASSERT_NE(target, nullptr) << name;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settleBoth();
  }
  bool forwardEnabled() const {
    auto* forward = shown<QAbstractButton>("addsource.next");
    return forward != nullptr && forward->isEnabled();
  }
  // Picks the pack's welcome bar on the Tolvaras shelf.
  void pickWelcomeBar() {
    openLibrary();
    click("addsource.kind.packs");
    answer();
    press("library.album.pack-bars");
    press("library.picture.pack-bars/welcome-bar.png");
    ASSERT_TRUE(forwardEnabled());
  }

  AlbumPickerTests::PickerTest library;
};

TEST_F(SourcesAddSheetLibraryTest, PickedPicturesBecomeChoicesAndTheSheetMovesOn) {
  pickWelcomeBar();
  ViewTests::saveGrab(host(), "AddSource", "library-picked");
  click("addsource.next");
  EXPECT_TRUE(wizard().fetching());
  EXPECT_FALSE(forwardEnabled()) << "one fetch at a time";
  answer();
  EXPECT_FALSE(wizard().fetching());
  EXPECT_EQ(text("addsource.step"), "Step 3 of 4 \u00B7 Where it goes");
  ASSERT_EQ(wizard().chosen().size(), 1u);
  EXPECT_EQ(wizard().chosen()[0].detail, "Image");
  EXPECT_EQ(wizard().names(), std::vector<std::string>{wizard().chosen()[0].name});
}

TEST_F(SourcesAddSheetLibraryTest, AFailedFetchShowsItsMessageWithSignInAgainAndStays) {
  live.signInAgain.set(QovVovividir::SignInAction([] {}));
  library.server.answer(LibraryBoardTests::backgroundDownload,
                        LibraryTests::reply(500, R"({"error":{"code":"server"}})"));
  openLibrary();
  click("addsource.kind.backgrounds");
  answer();
  press("library.album.group-easter");
  ASSERT_TRUE(forwardEnabled()) << "the lone still is chosen on opening";
  click("addsource.next");
  answer();
  EXPECT_FALSE(wizard().fetching());
  EXPECT_EQ(text("addsource.step"), "Step 2 of 4 \u00B7 Choose a background");
  EXPECT_EQ(text("addsource.problem"), "Brevane is unavailable right now. Try again shortly.");
  EXPECT_NE(shown("signin.again"), nullptr);
  EXPECT_TRUE(forwardEnabled()) << "it may be tried again";
  ViewTests::saveGrab(host(), "AddSource", "library-problem");
}

TEST_F(SourcesAddSheetLibraryTest, AFetchAnsweredAfterBackOrCancelChangesNothing) {
  pickWelcomeBar();
  click("addsource.next");
  ASSERT_TRUE(wizard().fetching());
  // Back closes the album and stops waiting: the answer arriving later is dropped.
  click("addsource.back");
  EXPECT_FALSE(wizard().fetching());
  EXPECT_FALSE(forwardEnabled()) << "the album closed, nothing picked";
  ASSERT_TRUE(boardAnswered());
  EXPECT_EQ(text("addsource.step"), "Step 2 of 4 \u00B7 Choose a Tolvara");
  EXPECT_TRUE(wizard().chosen().empty());
  EXPECT_EQ(wizard().problem(), std::nullopt);
  // With no album open, Back leaves the kind.
  click("addsource.back");
  EXPECT_EQ(text("addsource.step"), "Step 1 of 4 \u00B7 What do you want to add?");
  EXPECT_EQ(text("addsource.title"), "Add source");

  // A fetch left running by Cancel answers a closed sheet.
  delete dialog.data();
  settleBoth();
  pickWelcomeBar();
  click("addsource.next");
  ASSERT_TRUE(wizard().fetching());
  const QPointer<SourcesAddSheet> cancelled = sheet();
  host().setAttribute(Qt::WA_DeleteOnClose, false);
  click("addsource.cancel");
  ASSERT_FALSE(cancelled.isNull());
  const std::size_t reported = reports.size();
  ASSERT_TRUE(boardAnswered());
  EXPECT_TRUE(cancelled->chosen().empty());
  EXPECT_EQ(reports.size(), reported);
  EXPECT_EQ(reports.back(), Event::addSource(Step::cancelled, SourceKind::packs));
}

}  // namespace
