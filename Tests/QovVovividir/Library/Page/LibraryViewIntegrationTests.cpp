#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "BrevaneLibrary/LibraryFixture.h"
#include "LibraryPageFixture.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Page/LibraryHeader.h"
#include "QovVovividir/Library/Page/PictureSheet.h"
#include "QovVovividir/Library/Page/SignInAgain.h"
#include "QovVovividir/Library/Previews/PreviewFixture.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "QovVovividir/Library/Previews/StoreFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/Eventually.h"

namespace {

using LibraryViewTests::LibraryPageFixture;
using QovVovividir::LibraryPage;
using QovVovividir::LibraryState;
using QovVovividir::LibraryView;
using QovVovividir::Look;
namespace Theme = QovVovividir::Theme;

struct LibraryViewTest : LibraryPageFixture, ::testing::Test {};

const std::string catalogue = LibraryTests::LibraryServer::libraryPath("countdowns");
const std::string refusal = R"({"error":{"code":"not_entitled","message":"Your plan has no library."}})";

// Coming on screen checks the library and, only once the check has ended, refreshes the
// countdown shelf from the maker, once.
TEST_F(LibraryViewTest, ShowingChecksTheLibraryThenRefreshesTheShelf) {
  serveEmptyListings();
  const auto view = shown();
  EXPECT_EQ(checks->count(), 1u);
  EXPECT_TRUE(board->isChecking);
  EXPECT_EQ(shelfReading->count(), 0u) << "the shelf was refreshed before the check ended";

  endCheck();
  EXPECT_EQ(server.requestCount(libraryPath("tolvaras")), 1);
  ASSERT_EQ(shelfReading->count(), 1u);
  shelfReading->run(0);
  settle();
  EXPECT_EQ(server.requestCount(catalogue), 1);
  EXPECT_EQ(checks->count(), 0u);
}

// While a check runs the check button is idle and the spinner turns; afterwards a press checks
// again, once.
TEST_F(LibraryViewTest, TheCheckButtonIsIdleWhileACheckRuns) {
  serveEmptyListings();
  const auto view = shown();
  QovVovividir::QovButton* check = checkButton(*view);
  ASSERT_NE(check, nullptr);
  QWidget* spinner = view->findChild<QWidget*>("library.checking");
  ASSERT_NE(spinner, nullptr);
  EXPECT_FALSE(check->isEnabled());
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_EQ(check->toolTip(), "Check for changes now");
  ViewTests::saveGrab(*view, "Library", "header-checking");
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(checks->count(), 1u);

  endCheck();
  EXPECT_TRUE(check->isEnabled());
  EXPECT_FALSE(spinner->isVisible());
  QTest::mouseClick(check, Qt::LeftButton);
  settle();
  EXPECT_EQ(checks->count(), 1u);
  EXPECT_FALSE(check->isEnabled());
  endCheck();
  EXPECT_EQ(server.requestCount(libraryPath("tolvaras")), 2);
}

// The check button tells what the last check found: out of reach, a refusal (its message, for a
// lapsed sign-in too), or online.
TEST_F(LibraryViewTest, TheCheckButtonTellsWhatTheCheckFound) {
  const struct {
    const char* name;
    std::function<void(LibraryPageFixture&)> maker;
    // Empty: the board's own sentence for the failure.
    std::string words;
    std::string symbol;
    QColor colour;
    const char* grab;
  } cases[] = {
      {"online", [](LibraryPageFixture& test) { test.serveEmptyListings(); },
       "Online · saved items work without internet", "wifi", Theme::text(), "header-online"},
      {"offline", [](LibraryPageFixture& test) { test.open(test.unreachable()); },
       "No internet. What is on this computer still works.", "wifi.slash", Theme::amber(),
       "header-offline"},
      {"refused", [](LibraryPageFixture& test) { test.serveListings(403, refusal); },
       "Your plan has no library.", "exclamationmark.triangle", Theme::amber(), "header-note"},
      {"signed out",
       [](LibraryPageFixture& test) {
         test.serveListings(401, R"({"error":{"code":"unauthenticated"}})");
       },
       "", "exclamationmark.triangle", Theme::amber(), nullptr},
      {"a long refusal",
       [](LibraryPageFixture& test) {
         test.serveListings(403, R"({"error":{"code":"x","message":")" +
                                     std::string(5'000, 'a') + R"(\n)" +
                                     std::string(5'000, 'b') + R"("}})");
       },
       "", "exclamationmark.triangle", Theme::amber(), nullptr},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    LibraryPageFixture test;
    each.maker(test);
    const auto view = test.shown();
    test.endCheck();
    QovVovividir::QovButton* check = checkButton(*view);
    ASSERT_NE(check, nullptr);
    const std::string words = each.words.empty() ? test.board->note->value_or("") : each.words;
    EXPECT_FALSE(words.empty());
    EXPECT_EQ(check->text().toStdString(), words);
    EXPECT_EQ(check->symbol(), each.symbol);
    EXPECT_EQ(check->buttonStyle().titleColour(), each.colour);
    EXPECT_TRUE(check->isEnabled());
    // However long the words, the search field stays on the page.
    EXPECT_LE(check->width(), QovVovividir::LibraryHeader::checkWidest);
    QWidget* search = view->findChild<QWidget*>("library.search");
    ASSERT_NE(search, nullptr);
    EXPECT_LE(search->mapTo(view.get(), QPoint(search->width(), 0)).x(), view->width());
    if (each.grab) ViewTests::saveGrab(*view, "Library", each.grab);
  }
}

// A page closed or hidden while its check waits refreshes no shelf when the check ends; the
// page shown next tells what that check found.
TEST_F(LibraryViewTest, APageGoneDuringACheckLeavesItsResultToTheNextPage) {
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "hidden");
    LibraryPageFixture test;
    test.serveListings(403, refusal);
    auto view = test.shown();
    ASSERT_EQ(test.checks->count(), 1u);
    if (closed) {
      view.reset();
    } else {
      view->hide();
    }
    test.settle();
    test.endCheck();
    EXPECT_EQ(test.shelfReading->count(), 0u);
    EXPECT_FALSE(test.board->isChecking);

    if (closed) view = test.page();
    view->show();
    test.settle();
    QovVovividir::QovButton* check = checkButton(*view);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), "Your plan has no library.");
    // The new showing checks again.
    EXPECT_EQ(test.checks->count(), 1u);
    EXPECT_FALSE(check->isEnabled());
  }
}

// Each tab shows the body made for it, made again only when another tab is chosen; choosing the
// tab already shown closes what is open on it. A tab without a body shows an empty one.
TEST_F(LibraryViewTest, TheTabStripChoosesTheBody) {
  int made = 0;
  const auto label = [&made](const char* name) {
    return [&made, name](const LibraryPage&) -> QWidget* {
      ++made;
      auto* body = new QLabel(name);
      body->setObjectName(name);
      return body;
    };
  };
  const auto view = shown({{LibraryState::Tab::packs, label("packs")},
                           {LibraryState::Tab::backgrounds, label("backgrounds")}});
  // The shown body's name; "(none)" without a body on screen.
  const auto shownBody = [&view]() -> QString {
    QWidget* body = view->body();
    return body != nullptr && body->isVisible() ? body->objectName() : QString("(none)");
  };
  EXPECT_EQ(shownBody(), "packs");
  const QPointer<QWidget> packs = view->body();

  auto* backgrounds = view->findChild<QAbstractButton*>("library.tab.Backgrounds");
  ASSERT_NE(backgrounds, nullptr);
  QTest::mouseClick(backgrounds, Qt::LeftButton);
  settle();
  EXPECT_EQ(view->state().tab.get(), LibraryState::Tab::backgrounds);
  EXPECT_EQ(shownBody(), "backgrounds");
  EXPECT_TRUE(packs.isNull());
  EXPECT_EQ(made, 2);

  view->state().openID.set("group-1");
  const QPointer<QWidget> before = view->body();
  QTest::mouseClick(backgrounds, Qt::LeftButton);
  settle();
  EXPECT_EQ(view->state().openID.get(), std::nullopt);
  EXPECT_EQ(view->body(), before.data());
  EXPECT_EQ(made, 2);

  auto* designs = view->findChild<QAbstractButton*>("library.tab.My designs");
  ASSERT_NE(designs, nullptr);
  QTest::mouseClick(designs, Qt::LeftButton);
  settle();
  EXPECT_EQ(shownBody(), "");
  for (const LibraryState::Tab tab : LibraryState::tabs) {
    const std::string word(LibraryState::word(tab));
    EXPECT_NE(view->findChild<QAbstractButton*>(QString::fromStdString("library.tab." + word)),
              nullptr)
        << word;
  }
}

// The search field and the page's search text follow each other; the use message shows on one
// line while there is one.
TEST_F(LibraryViewTest, TheHeaderFollowsThePageState) {
  const auto view = shown();
  auto* search = view->findChild<QLineEdit*>("library.search");
  ASSERT_NE(search, nullptr);
  ASSERT_NE(search->parentWidget(), nullptr);
  EXPECT_EQ(search->parentWidget()->width(), QovVovividir::LibraryHeader::searchWidth);
  QTest::keyClicks(search, "Easter ");
  EXPECT_EQ(view->state().search.get(), "Easter ");
  view->state().search.set("Advent");
  settle();
  EXPECT_EQ(search->text(), "Advent");

  auto* used = dynamic_cast<QovVovividir::OneLineText*>(view->findChild<QWidget*>("library.used"));
  ASSERT_NE(used, nullptr);
  EXPECT_FALSE(used->isVisible());
  view->state().used.set(std::string("Welcome is on Next.\nTake it when ready.") +
                         std::string(10'000, 'x'));
  settle();
  EXPECT_TRUE(used->isVisible());
  EXPECT_FALSE(used->drawnText().contains('\n'));
  EXPECT_LE(view->findChild<QWidget*>("library.column")->width(), view->width());
  view->state().used.set(std::nullopt);
  settle();
  EXPECT_FALSE(used->isVisible());
}

// The column keeps to 1760 points at most and to the middle of a wider window.
TEST_F(LibraryViewTest, TheColumnIsCentredAndAtMostItsWidest) {
  const auto view = shown();
  QWidget* column = view->findChild<QWidget*>("library.column");
  ASSERT_NE(column, nullptr);
  ASSERT_NE(column->parentWidget(), nullptr);
  for (const int width : {2400, 1000}) {
    SCOPED_TRACE(width);
    view->resize(width, 720);
    settle();
    const QWidget& content = *column->parentWidget();
    EXPECT_LE(column->width(), LibraryView::widest);
    const int left = column->x();
    const int right = content.width() - column->geometry().right() - 1;
    EXPECT_NEAR(left, right, 1);
    EXPECT_GE(left, 32);
    if (content.width() - 64 >= LibraryView::widest) {
      EXPECT_EQ(column->width(), LibraryView::widest);
    } else {
      EXPECT_EQ(column->width(), content.width() - 64);
    }
  }
}

// The picture sheet shows the look's picture, fetched through the board's own preview store,
// and goes down on Close and on Escape alike, the page's look cleared.
TEST_F(LibraryViewTest, ThePictureSheetClosesOnCloseAndOnEscape) {
  LibraryTests::serve(*this, "still.png", LibraryViewTests::png(Qt::darkCyan));
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Close");
    const auto view = shown();
    view->state().setLooking(
        Look{"bg-1", "Sunrise", "/files/still.png", std::nullopt, "Shown behind the words"});
    settle();
    QovVovividir::PictureSheet* sheet = view->sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    // The picture comes from the store's own threads, which nothing here waits for.
    TestSupport::eventually([&] {
      dynamic_cast<Platform::SerialQueue&>(*view->page().previews.fetching).sync([] {});
      dynamic_cast<Platform::SerialQueue&>(*view->page().previews.decoding).sync([] {});
      settle();
      return LibraryViewTests::middle(sheet->picture().image()) == Qt::darkCyan;
    });
    EXPECT_EQ(LibraryViewTests::middle(sheet->picture().image()), QColor(Qt::darkCyan));
    if (!escape) {
      ViewTests::saveGrab(*sheet, "Library", "picture-sheet");
      // A grab of the page leaves its sheets out: the sheet is drawn in at the top, centred.
      QPixmap over = view->grab();
      const QPixmap up = sheet->grab();
      QPainter(&over).drawPixmap((over.width() - up.width()) / 2, 0, up);
      QLabel picture;
      picture.setPixmap(over);
      picture.setFixedSize(over.size());
      ViewTests::saveGrab(picture, "Library", "picture-sheet-over-page");
    }

    const QPointer<QovVovividir::PictureSheet> up = sheet;
    if (escape) {
      QTest::keyClick(sheet, Qt::Key_Escape);
    } else {
      auto* close = sheet->findChild<QAbstractButton*>("design.close");
      ASSERT_NE(close, nullptr);
      QTest::mouseClick(close, Qt::LeftButton);
    }
    settle();
    EXPECT_EQ(view->state().looking(), std::nullopt);
    EXPECT_EQ(view->sheet(), nullptr);
    EXPECT_TRUE(up.isNull());
  }
}

// The sheet is kept for its look's id: the same look written again keeps it, a look of
// another id puts up a sheet of its own.
TEST_F(LibraryViewTest, ALookOfAnotherIdIsAnotherSheet) {
  const auto view = shown();
  const Look first{"bg-1", "Sunrise", std::nullopt, std::nullopt, ""};
  view->state().setLooking(first);
  settle();
  const QPointer<QovVovividir::PictureSheet> up = view->sheet();
  ASSERT_FALSE(up.isNull());
  view->state().setLooking(first);
  settle();
  EXPECT_EQ(view->sheet(), up.data());

  view->state().setLooking(Look{"bg-2", "Sunset", std::nullopt, std::nullopt, ""});
  settle();
  EXPECT_TRUE(up.isNull());
  QovVovividir::PictureSheet* next = view->sheet();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->isVisible());
  bool titled = false;
  for (QWidget* each : next->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<QovVovividir::OneLineText*>(each);
    titled = titled || (text != nullptr && text->text() == "Sunset");
  }
  EXPECT_TRUE(titled);
}

// The tabs get the window's own way to renew the sign-in: its "Sign in again" shows and each
// press starts a sign-in.
TEST_F(LibraryViewTest, TheTabsRenewTheSignInThroughTheWindow) {
  const auto view =
      shown({{LibraryState::Tab::packs, [](const LibraryPage& page) -> QWidget* {
                return new QovVovividir::SignInAgain(*page.main, *page.signInAgain);
              }}});
  auto* again = view->findChild<QAbstractButton*>("signin.again");
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->isVisible());
  int signIns = 0;
  signInAgain.set(QovVovividir::SignInAction([&signIns] { ++signIns; }));
  settle();
  EXPECT_TRUE(again->isVisible());
  QTest::mouseClick(again, Qt::LeftButton);
  QTest::mouseClick(again, Qt::LeftButton);
  EXPECT_EQ(signIns, 2);
}

}  // namespace
