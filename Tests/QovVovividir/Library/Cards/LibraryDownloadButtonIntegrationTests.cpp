#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Cards/LibraryDownloadButton.h"
#include "QovVovividir/Library/Cards/LibraryDownloadState.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Library/LibraryBoardFixture.h"

namespace {

using namespace LibraryBoardTests;
using BrevaneLibrary::ContentItem;
using QovVovividir::LibraryDownloadButton;
using QovVovividir::LibraryDownloadState;
using QovVovividir::SignInAction;

// A group's state line with its download button under it, as a tab's card shows them, over the
// church's real board and the maker served over TLS; the board's workers wait for the test.
struct DownloadStage : HeldBoardTest {
  Platform::Observable<SignInAction> signIn{SignInAction()};
  std::unique_ptr<ViewTests::CanvasStage> stage;
  LibraryDownloadState* line = nullptr;

  void make(const std::vector<ContentItem>& items) {
    stage = std::make_unique<ViewTests::CanvasStage>();
    auto* column = new QVBoxLayout(stage.get());
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    line = new LibraryDownloadState(main, *board, items);
    column->addWidget(line);
    column->addWidget(
        new LibraryDownloadButton(main, *board, items, "background.download", signIn));
    column->addStretch();
    stage->resize(340, 150);
    stage->present();
    settle();
  }
  // The stage goes before the board.
  ~DownloadStage() { stage.reset(); }

  void settle() {
    drain();
    QApplication::processEvents();
  }
  QovVovividir::QovButton* button() const {
    return dynamic_cast<QovVovividir::QovButton*>(
        stage->findChild<QWidget*>(QStringLiteral("background.download")));
  }
  QAbstractButton* again() const {
    return stage->findChild<QAbstractButton*>(QStringLiteral("signin.again"));
  }
  std::string words() const { return line->shown().line.text; }
  QLabel* refusal() const {
    for (QLabel* label : line->findChildren<QLabel*>()) {
      if (label->isVisible()) return label;
    }
    return nullptr;
  }
};

// A held download shows its progress and keeps the button from a second press; once it ends
// the items are on this computer and the button goes.
TEST(LibraryDownloadButton, AHeldDownloadDisablesTheButtonUntilTheItemsAreHere) {
  DownloadStage test;
  test.store("backgrounds", backgrounds({background("hills"), background("sea")}));
  serveStills(test);
  test.openHeld();
  test.make({item(background("hills")), item(background("sea"))});
  QovVovividir::QovButton* button = test.button();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->text(), "Download");
  EXPECT_EQ(button->symbol(), "arrow.down.to.line");
  EXPECT_EQ(button->height(), 36);
  EXPECT_EQ(test.words(), "Not on this computer");
  ViewTests::saveGrab(*test.stage, "Library", "download-button");

  QTest::mouseClick(button, Qt::LeftButton);
  test.settle();
  EXPECT_EQ(test.words(), "Downloading\u2026");
  EXPECT_FALSE(button->isEnabled());
  ViewTests::saveGrab(*test.stage, "Library", "download-button-downloading");
  // The items download one after another; a press on the disabled button starts nothing more.
  QTest::mouseClick(button, Qt::LeftButton);
  test.settle();
  EXPECT_EQ(test.downloads->count(), 1u);

  test.step(*test.downloads);
  test.settle();
  EXPECT_EQ(test.words(), "Downloading\u2026") << "the second item still downloads";
  EXPECT_FALSE(button->isEnabled());
  test.step(*test.downloads);
  test.settle();
  EXPECT_EQ(test.words(), "On this computer");
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(test.server.requestCount(backgroundDownload), 2);
}

// The button fetches only what is missing, says "Update" when an item has a newer version, and
// is not offered when everything is here or the maker cannot be reached.
TEST(LibraryDownloadButton, OffersOnlyWhatIsMissingAndOnlyOnline) {
  const struct {
    const char* name;
    bool hillsHere;
    bool hillsOld;
    bool offline;
    bool offered;
    const char* title;
    // The item whose download the press starts.
    const char* first;
  } cases[] = {
      {"nothing here", false, false, false, true, "Download", "background-hills"},
      {"one of two here", true, false, false, true, "Download", "background-sea"},
      {"a newer version of one", true, true, false, true, "Update", "background-hills"},
      {"offline", false, false, true, false, "", ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    DownloadStage test;
    test.store("backgrounds", backgrounds({background("hills", "p2"), background("sea", "p2")}));
    if (each.hillsHere)
      test.downloaded("background-hills", each.hillsOld ? "p1" : "p2", {"still.png"});
    serveStills(test);
    if (each.offline) {
      test.open(test.unreachable(), {test.checks, test.downloads});
      test.board->check();
      test.step(*test.checks);
      ASSERT_TRUE(test.board->isOffline.get());
    } else {
      test.openHeld();
    }
    test.make({item(background("hills", "p2")), item(background("sea", "p2"))});
    QovVovividir::QovButton* button = test.button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isVisible(), each.offered);
    if (!each.offered) continue;
    EXPECT_EQ(button->text().toStdString(), each.title);
    QTest::mouseClick(button, Qt::LeftButton);
    test.settle();
    EXPECT_EQ(test.board->downloading.get(), std::set<std::string>{each.first});
  }
}

// A refusal for want of a sign-in puts "Sign in again" beside the button, while the window
// holds a way to sign in; each press starts one sign-in. Another refusal shows only its message.
TEST(LibraryDownloadButton, ASignInRefusalOffersToSignInAgain) {
  for (const int status : {401, 403}) {
    SCOPED_TRACE(status);
    DownloadStage test;
    test.store("backgrounds", backgrounds({background("hills")}));
    test.server.answer(backgroundDownload,
                       reply(status, R"({"error":{"code":"not_entitled","message":")" +
                                         notEntitled.message + R"("}})"));
    test.openHeld();
    int signIns = 0;
    test.signIn.set(SignInAction([&] { ++signIns; }));
    test.make({item(background("hills"))});
    ASSERT_NE(test.again(), nullptr);
    EXPECT_FALSE(test.again()->isVisible());

    QTest::mouseClick(test.button(), Qt::LeftButton);
    test.settle();
    test.step(*test.downloads);
    test.settle();
    QLabel* refusal = test.refusal();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->palette().color(QPalette::WindowText), QovVovividir::Theme::amber());
    EXPECT_TRUE(test.button()->isEnabled()) << "the download may be tried again";
    if (status == 403) {
      EXPECT_EQ(refusal->text().toStdString(), notEntitled.message);
      EXPECT_FALSE(test.again()->isVisible());
      continue;
    }
    ASSERT_TRUE(test.again()->isVisible());
    ViewTests::saveGrab(*test.stage, "Library", "download-button-signin");
    QTest::mouseClick(test.again(), Qt::LeftButton);
    QTest::mouseClick(test.again(), Qt::LeftButton);
    EXPECT_EQ(signIns, 2);

    // Without a way to sign in, the refusal's message stands alone.
    test.signIn.set(SignInAction());
    test.settle();
    EXPECT_FALSE(test.again()->isVisible());
  }
}

}  // namespace
