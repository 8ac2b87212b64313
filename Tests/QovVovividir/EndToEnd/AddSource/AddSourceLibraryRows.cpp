// The church's library kinds chosen in the wizard's library picker over the real board, its
// maker hosted locally, added to "Welcome" and drawn by the studio's monitors.
#include <string>
#include <vector>

#include "AddSourceEndToEndFixture.h"
#include "AddSourceFilePeers.h"

namespace {

using AddSourceEndToEnd::Clock;
using QovVovividir::AddKind;
using Kind = Studio::SavedInput::Kind;

// A library kind's row: the album opened, the picture then pressed (none: the album's lone
// picture is chosen on opening) and the colour that picture is.
struct LibraryRow {
  AddKind kind;
  std::string album;
  std::string picture;
  QColor colour;
};

std::string rowName(const ::testing::TestParamInfo<LibraryRow>& row) {
  return QovVovividir::AddKinds::rawValue(row.param.kind);
}
void PrintTo(const LibraryRow& row, std::ostream* out) {
  *out << QovVovividir::AddKinds::rawValue(row.kind);
}

class AddSourceEndToEndLibrary : public AddSourceEndToEnd::AddSourceEndToEndTest,
                                 public ::testing::WithParamInterface<LibraryRow> {
 protected:
  void SetUp() override {
    AddSourceEndToEndTest::SetUp();
    // The board answers on its own main loop, run here at every turn with the studio's.
    turns.push_back([this] { library.drain(); });
  }

  // The Sources page of a church signed in to its library, its wizard the real one.
  void openLibraryPage() {
    openPage(QovVovividir::BrevaneContent::SignedIn{library.board,
                                                    Platform::Url("https://web.example/")});
  }

  // Presses the picker's tile of that name once the picker shows it.
  void press(const std::string& name) {
    QWidget* tile = nullptr;
    ASSERT_TRUE(until([&] {
      tile = page->adding() != nullptr ? AlbumPickerTests::tile(*page->adding(), name) : nullptr;
      return tile != nullptr && tile->isVisible();
    })) << name
        << " is not shown";
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    settle();
  }

  // Next fetches the chosen pictures first (the backgrounds' still from the maker), and the
  // scenes page follows once they are here; then "Welcome" alone, the name page and Add. The
  // moment Add was clicked.
  Clock::time_point fetchAndAddToWelcome() {
    click("addsource.next");
    EXPECT_TRUE(until([&] { return shown("pickscenes.none") != nullptr; })) << "not fetched";
    click("pickscenes.none");
    click("pickscenes." + std::to_string(placeOf(AddSourceEndToEnd::welcome)));
    click("addsource.next");
    const Clock::time_point added = Clock::now();
    click("addsource.next");
    EXPECT_EQ(page->adding(), nullptr) << "the wizard is still open";
    return added;
  }

  // "Add source", then the kind's card: the library picker of that kind.
  void openKind(AddKind kind) {
    clickOn(page->findChild<QAbstractButton*>(QStringLiteral("sources.add")), "sources.add");
    ASSERT_NE(page->adding(), nullptr) << "the wizard did not open";
    click("addsource.kind." + QovVovividir::AddKinds::rawValue(kind));
  }

  bool mayGoOn() const {
    auto* next = shown<QAbstractButton>("addsource.next");
    return next != nullptr && next->isEnabled();
  }

  AddSourceEndToEnd::LibraryPeer library;
};

TEST_P(AddSourceEndToEndLibrary, ThePickedPictureIsFetchedAddedToWelcomeAndShown) {
  const LibraryRow& row = GetParam();
  openLibraryPage();
  openKind(row.kind);
  press("library.album." + row.album);
  if (!row.picture.empty()) press("library.picture." + row.album + "/" + row.picture);
  ASSERT_TRUE(until([&] { return mayGoOn(); })) << "nothing chosen";
  grabChoosePage(row.kind);

  const auto added = fetchAndAddToWelcome();
  const std::optional<Studio::SavedInput> input = savedOf(Kind::image);
  ASSERT_TRUE(input.has_value());
  EXPECT_TRUE(sceneShows(AddSourceEndToEnd::welcome, input->source()));
  const std::optional<double> seconds =
      secondsToPicture(input->source(), added,
                       [&row](const QImage& picture) { return middleIs(picture, row.colour); });
  ASSERT_TRUE(seconds.has_value())
      << "its middle was "
      << lastPicture.pixelColor(lastPicture.rect().center()).name().toStdString();
  report(row.kind, *seconds, "picture");

  reopenStudio();
  EXPECT_EQ(savedOf(Kind::image), input);
  EXPECT_TRUE(sceneShows(AddSourceEndToEnd::welcome, input->source()));
}

INSTANTIATE_TEST_SUITE_P(
    Library, AddSourceEndToEndLibrary,
    ::testing::Values(
        LibraryRow{AddKind::backgrounds, "group-easter", "", AddSourceEndToEnd::backgroundColour},
        LibraryRow{AddKind::slides, "deck-slides-ready", "1.png", AddSourceEndToEnd::libraryColour},
        LibraryRow{AddKind::designs, "design-single", "", AddSourceEndToEnd::libraryColour},
        LibraryRow{AddKind::packs, "pack-bars", "welcome-bar.png",
                   AddSourceEndToEnd::libraryColour}),
    rowName);

}  // namespace
