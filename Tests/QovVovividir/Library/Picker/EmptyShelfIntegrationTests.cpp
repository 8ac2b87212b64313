/*
 * Runs the picker's empty-shelf view over a real library board and checks its sentence and its
 * button as the board's listings change. The fixture decides what the board can read: nothing at
 * all, empty listings, or listings with pictures. Each check() makes the board read again, and
 * drain() lets the outcome reach views that already exist. A click on the button goes through Qt's
 * desktop services, where OpenedPages catches the address so that no browser starts.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Library/Picker/EmptyShelf.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Library/LibraryBoardFixture.h"

namespace {

using LibraryBoardTests::BoardTest;
using QovVovividir::EmptyShelf;
using Studio::LibraryShelf;

const Platform::Url webApp("https://web.example/app/");

// Takes the pages handed to the browser instead of opening them: Qt calls the relay's
// "anchorClicked" signal with each https address.
struct OpenedPages {
  // Never shown; it is here only because its signal takes a QUrl, which is what a URL handler has
  // to accept.
  QTextBrowser relay;
  std::vector<std::string> pages;

  OpenedPages() {
    QObject::connect(&relay, &QTextBrowser::anchorClicked,
                     [this](const QUrl& page) { pages.push_back(page.toString().toStdString()); });
    // The handler holds for the whole process, so it has to be in place before the first click,
    // and the destructor takes it away again for the tests that follow.
    QDesktopServices::setUrlHandler("https", &relay, "anchorClicked");
  }
  ~OpenedPages() { QDesktopServices::unsetUrlHandler("https"); }
  // The connection holds this object's address and the handler is registered once, so a copy would
  // share neither rightly and would unset the handler when it went.
  OpenedPages(const OpenedPages&) = delete;
  OpenedPages& operator=(const OpenedPages&) = delete;
};

// One shelf's empty view over the church's real board, as the picker lays it out, 420 wide.
struct ShelfStage : ViewTests::CanvasStage {
  // Created without a parent; adding it to the column makes the stage its parent, which then
  // deletes it.
  EmptyShelf* shelf;

  ShelfStage(Platform::MainQueue& main, std::shared_ptr<Studio::LibraryBoard> board,
             LibraryShelf which, std::optional<Platform::Url> webURL)
      : shelf(new EmptyShelf(main, std::move(board), which, std::move(webURL))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(shelf);
    column->addStretch();
    resize(420, 110);
  }

  std::string sentence() const {
    // A missing label yields a readable text, so the comparison fails with a message and no null
    // pointer is followed.
    const auto* label = shelf->findChild<QLabel*>("librarypick.empty");
    return label ? label->text().toStdString() : "(no sentence)";
  }
  // Looked up on each call because the view may add or remove its button as the board changes;
  // null means that none is offered.
  QAbstractButton* button() const { return shelf->findChild<QAbstractButton*>("librarypick.make"); }
};

// Makes a shelf's raw value fit for a picture's file name by turning its spaces into hyphens.
std::string named(LibraryShelf shelf) {
  std::string name(Studio::rawValue(shelf));
  for (char& c : name) {
    if (c == ' ') c = '-';
  }
  return name;
}

struct EmptyShelfTest : BoardTest, ::testing::Test {};

// A board that never read the maker's listings waits for the internet on every shelf, with no
// button even though the web app is known.
TEST_F(EmptyShelfTest, WithoutAListingEveryShelfWaitsForTheInternet) {
  open(unreachable(), Studio::LibraryBoard::Workers::serial());
  check();
  // Stops here if the board is not offline, since the sentences below would then be wrong for a
  // reason that has nothing to do with the view.
  ASSERT_TRUE(board->isOffline.get());
  const char* const offline[] = {"Backgrounds appear here once there is internet.",
                                 "Your designs appear here once there is internet.",
                                 "Tolvaras appear here once there is internet.",
                                 "Your Quillory decks appear here once there is internet."};
  for (std::size_t at = 0; at < Studio::allLibraryShelves.size(); ++at) {
    const LibraryShelf each = Studio::allLibraryShelves[at];
    SCOPED_TRACE(Studio::rawValue(each));
    ShelfStage stage(main, board, each, webApp);
    stage.present();
    EXPECT_EQ(stage.sentence(), offline[at]);
    // The web app's address was given to this view, so its absence is not what keeps the button
    // away.
    EXPECT_EQ(stage.button(), nullptr);
    ViewTests::saveGrab(stage, "AlbumPicker", "empty-offline-" + named(each));
  }
}

// The first check that reads empty listings turns the wait into "nothing yet", and the button
// opens the shelf's page of the web app; without the web app's address there is no button.
TEST_F(EmptyShelfTest, AnEmptyListingOffersTheShelfsPageOfTheWebApp) {
  open();
  serveEmpty();
  const struct {
    LibraryShelf shelf;
    const char* sentence;
    const char* button;
    const char* page;
  } cases[] = {
      {LibraryShelf::backgrounds, "No backgrounds yet. Find them in Brevane Vistrel.",
       "Open Backgrounds", "https://web.example/app/rozuva/backgrounds"},
      {LibraryShelf::designs, "No designs yet. Make one in Brevane Rozuva.", "Make a design",
       "https://web.example/app/rozuva/designs"},
      {LibraryShelf::packs, "No Tolvaras yet. Find them in Brevane Vistrel.", "Open Tolvaras",
       "https://web.example/app/rozuva/backgrounds/series"},
      {LibraryShelf::slides, "No Quillory decks yet. Make one in Brevane Quillory.",
       "Make a deck", "https://web.example/app/rozuva/presentations"},
  };
  // Both sets of views are built before the first check, so the later expectations show that a
  // view already on screen changes by itself. They differ only in whether they know the web app's
  // address.
  std::vector<std::unique_ptr<ShelfStage>> offered;
  std::vector<std::unique_ptr<ShelfStage>> bare;
  for (const auto& each : cases) {
    offered.push_back(std::make_unique<ShelfStage>(main, board, each.shelf, webApp));
    bare.push_back(std::make_unique<ShelfStage>(main, board, each.shelf, std::nullopt));
  }
  // Pins the starting point: without it, a view that said "nothing yet" from the beginning would
  // pass as well.
  EXPECT_EQ(offered[0]->sentence(), "Backgrounds appear here once there is internet.");
  check();
  drain();

  OpenedPages opened;
  for (std::size_t at = 0; at < std::size(cases); ++at) {
    const auto& each = cases[at];
    SCOPED_TRACE(Studio::rawValue(each.shelf));
    ShelfStage& stage = *offered[at];
    stage.present();
    EXPECT_EQ(stage.sentence(), each.sentence);
    QAbstractButton* button = stage.button();
    // The lines below use the pointer, so a missing button has to end the test here.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), each.button);
    ViewTests::saveGrab(stage, "AlbumPicker", "empty-" + named(each.shelf));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_FALSE(opened.pages.empty());
    EXPECT_EQ(opened.pages.back(), each.page);
    EXPECT_EQ(stage.sentence(), each.sentence) << "the view stays as it was";

    EXPECT_EQ(bare[at]->sentence(), each.sentence);
    EXPECT_EQ(bare[at]->button(), nullptr);
  }
  // One page for each click: four shelves, four addresses, none opened twice.
  EXPECT_EQ(opened.pages.size(), std::size(cases));
}

// Once the shelves hold something, an empty list means the search matched none of it: no
// button, and the button offered before goes.
TEST_F(EmptyShelfTest, AShelfWithPicturesFoundNothingByThatName) {
  using namespace LibraryBoardTests;
  open();
  serveEmpty();
  check();
  std::vector<std::unique_ptr<ShelfStage>> stages;
  for (const LibraryShelf each : Studio::allLibraryShelves) {
    stages.push_back(std::make_unique<ShelfStage>(main, board, each, webApp));
    // The button must be there first, or its absence at the end would not show that it was
    // removed.
    EXPECT_NE(stages.back()->button(), nullptr) << Studio::rawValue(each);
  }
  // Each shelf gets one picture, so all four leave the empty state with the next check.
  serve("backgrounds", backgrounds({background("dawn")}));
  serve("designs", designs({design("n1")}));
  serve("tolvaras", packs({pack("easter")}));
  serve("slides", slides({deck("d1", "2026-11-01")}));
  bootTime += std::chrono::minutes(5);
  check();
  drain();
  for (std::size_t at = 0; at < stages.size(); ++at) {
    SCOPED_TRACE(Studio::rawValue(Studio::allLibraryShelves[at]));
    // Makes sure that the board really holds pictures, as the sentence depends on that and not on
    // any search text given to the view.
    ASSERT_FALSE(board->picturesOn(Studio::allLibraryShelves[at]).empty());
    stages[at]->present();
    EXPECT_EQ(stages[at]->sentence(), "Nothing by that name.");
    EXPECT_EQ(stages[at]->button(), nullptr);
  }
  ViewTests::saveGrab(*stages[0], "AlbumPicker", "empty-no-match");
}

}  // namespace
