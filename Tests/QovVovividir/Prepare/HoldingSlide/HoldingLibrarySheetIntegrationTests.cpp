/*
 * Drives the library sheet as an operator would, with clicks, tile presses and keys, then checks
 * its labels, its choice and what its two callbacks recorded. The fixture's open() builds the
 * sheet, and its press, click and key helpers settle pending work before returning, so
 * expectations can follow directly. Background stills that are not on this computer stay held
 * until finishDownloads(), which lets a test look at the sheet in mid-fetch. Handed-over files
 * arrive as one entry in added per handover, and cancels are counted in cancelled. The last test
 * checks the file filter alone, without a sheet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HoldingLibraryFixture.h"
#include "QovVovividir/Library/Picker/LibraryAlbumPicker.h"

namespace {

using namespace HoldingLibraryFixtures;
using Paths = std::vector<fs::path>;
using Studio::LibraryShelf;

const char* const suite = "Holding";
const std::string nothingChosen =
    "Open a pack, design or deck, then click pictures to choose them.";

// The problem line is looked up with find, which gives null for a hidden widget as well as a
// missing one, so either state passes.
TEST_F(HoldingLibrarySheetTest, ANewSheetBrowsesBackgroundsWithNothingToAdd) {
  HoldingLibrarySheet& sheet = open();
  EXPECT_EQ(sheet.size(), QSize(880, 720));
  EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
  EXPECT_EQ(sheet.shelf().get(), LibraryShelf::backgrounds);
  EXPECT_EQ(
      AlbumPickerTests::tileNames(sheet.picker()),
      (std::vector<std::string>{"library.album.group-easter", "library.album.group-kind:Nature"}));
  EXPECT_EQ(chosen(), 0u);
  EXPECT_EQ(text("holdingpick.guidance"), nothingChosen);
  EXPECT_EQ(addTitle(), "Add 0 pictures");
  EXPECT_FALSE(addEnabled());
  EXPECT_EQ(find("holdingpick.problem"), nullptr);
  ViewTests::saveGrab(sheet, suite, "library browsing");
}

// The button's title and the guidance follow each press in the picker.
TEST_F(HoldingLibrarySheetTest, TheAddButtonAndTheGuidanceFollowTheChoice) {
  HoldingLibrarySheet& sheet = open();
  click("library.tab.My designs");
  // The rows share one sheet and run in order, each starting from the choice the row before left,
  // so moving or removing a row changes what later rows should expect.
  const struct {
    std::string pressed;
    // True presses a picker tile by name; false clicks a button by its object name, as for
    // library.whole.
    bool tile;
    std::size_t chosen;
    std::string title;
    std::string guidance;
  } steps[] = {
      {"library.album.design-triple", true, 0, "Add 0 pictures", nothingChosen},
      {"library.picture.design-triple/c.png", true, 1, "Add 1 picture",
       "1 chosen. They are added in the order you chose them, after the pictures already there."},
      {"library.picture.design-triple/a.png", true, 2, "Add 2 pictures",
       "2 chosen. They are added in the order you chose them, after the pictures already there."},
      {"library.whole", false, 0, "Add them all",
       "All of it is added, in order, after the pictures already there."},
      // A picture pressed after the whole album is chosen on its own again.
      {"library.picture.design-triple/b.png", true, 1, "Add 1 picture",
       "1 chosen. They are added in the order you chose them, after the pictures already there."},
      // Pressed again, it is let go.
      {"library.picture.design-triple/b.png", true, 0, "Add 0 pictures", nothingChosen},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.pressed);
    if (step.tile) {
      press(step.pressed);
    } else {
      click(step.pressed.c_str());
    }
    EXPECT_EQ(chosen(), step.chosen);
    EXPECT_EQ(addTitle(), step.title);
    EXPECT_EQ(text("holdingpick.guidance"), step.guidance);
    // Enabled is judged by the title and not by the count: with the whole album chosen the count
    // is 0, yet the button reads "Add them all" and must be enabled.
    EXPECT_EQ(addEnabled(), step.title != "Add 0 pictures");
    if (step.chosen == 2) ViewTests::saveGrab(sheet, suite, "library with choices");
  }
  // The qualified name reaches the sheet's static function, since the fixture has its own
  // addTitle() without arguments. Twelve checks the plural at a count the steps never reach.
  EXPECT_EQ(HoldingLibrarySheet::addTitle(false, 12), "Add 12 pictures");
  EXPECT_TRUE(added.empty());
}

// The order c, a, b differs from the order of the names, so a handover sorted by name would fail.
// These files are handed over without any download being finished.
TEST_F(HoldingLibrarySheetTest, PicturesAreHandedOverInTheOrderTheyWereChosen) {
  open();
  click("library.tab.My designs");
  press("library.album.design-triple");
  for (const char* each : {"c", "a", "b"}) {
    press(std::string("library.picture.design-triple/") + each + ".png");
  }
  click("holdingpick.add");
  const fs::path album = library.items / "design-triple";
  // Stops the test before added[0] could read past the end of an empty list.
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0], (Paths{album / "c.png", album / "a.png", album / "b.png"}));
  EXPECT_FALSE(shown().fetching());
  EXPECT_EQ(cancelled, 0);
}

// A whole group of backgrounds comes in the group's own order, the stills not here downloaded.
TEST_F(HoldingLibrarySheetTest, AWholeAlbumIsHandedOverInItsOwnOrder) {
  open();
  chooseNature({"n4"});
  click("library.whole");
  ASSERT_EQ(addTitle(), "Add them all");
  click("holdingpick.add");
  EXPECT_TRUE(shown().fetching());
  library.finishDownloads();
  ASSERT_EQ(added.size(), 1u);
  Paths expected;
  // The expected paths can be gathered only after the downloads end, because fileOf has no file
  // for a still until it is downloaded.
  for (const char* still : {"n1", "n2", "n3", "n4", "n5", "n6"}) {
    const auto file = fileOf(still);
    ASSERT_TRUE(file) << still;
    expected.push_back(*file);
  }
  EXPECT_EQ(added[0], expected);
}

// Builds up a failed download, an open album and a whole-album choice before changing shelf, so
// that every reset checked afterwards has something to clear.
TEST_F(HoldingLibrarySheetTest, AnotherShelfStartsTheChoiceAfresh) {
  *failing = true;
  HoldingLibrarySheet& sheet = open();
  chooseNature({"n2", "n1"});
  click("holdingpick.add");
  library.finishDownloads();
  ASSERT_TRUE(sheet.problem());
  click("library.whole");
  ASSERT_TRUE(sheet.choice().whole.get());
  // A QPointer turns null when its object is deleted. Comparing plain addresses would prove less,
  // as a new picker could be given the old one's address.
  const QPointer<QovVovividir::LibraryAlbumPicker> before(&sheet.picker());

  click("library.tab.Tolvaras");
  EXPECT_TRUE(before.isNull()) << "a new picker for the new shelf";
  EXPECT_EQ(AlbumPickerTests::tileNames(sheet.picker()),
            (std::vector<std::string>{"library.album.pack-bars", "library.album.pack-one",
                                      "library.album.pack-spare"}));
  EXPECT_FALSE(sheet.choice().album.get());
  EXPECT_EQ(chosen(), 0u);
  EXPECT_FALSE(sheet.choice().whole.get());
  EXPECT_EQ(sheet.problem(), std::nullopt);
  EXPECT_EQ(find("holdingpick.problem"), nullptr);
  EXPECT_EQ(addTitle(), "Add 0 pictures");
  EXPECT_FALSE(addEnabled());
}

// A pack still downloading to open when the operator goes to another shelf opens nowhere: the
// new shelf's picker shows its own albums, nothing chosen.
TEST_F(HoldingLibrarySheetTest, AnAlbumStillOpeningOnTheShelfLeftDoesNotOpenOnTheNext) {
  library.servePack();
  HoldingLibrarySheet& sheet = open();
  click("library.tab.Tolvaras");
  press("library.album.pack-one");
  // Without a download still held here, the album would not be opening when the shelf changes and
  // the checks below would prove nothing.
  ASSERT_GT(library.downloads->count(), 0u) << "the pack downloads before it opens";
  click("library.tab.Backgrounds");
  library.finishDownloads();
  EXPECT_FALSE(sheet.choice().album.get());
  EXPECT_EQ(chosen(), 0u);
  EXPECT_EQ(
      AlbumPickerTests::tileNames(sheet.picker()),
      (std::vector<std::string>{"library.album.group-easter", "library.album.group-kind:Nature"}));
}

// The server's refusal is switched through a flag its handler shares, so the same open sheet can
// fail first and then succeed.
TEST_F(HoldingLibrarySheetTest, AFailedDownloadSaysWhyKeepsTheChoiceAndMayBeTriedAgain) {
  library.live.signInAgain.set(QovVovividir::SignInAction([] {}));
  *failing = true;
  HoldingLibrarySheet& sheet = open();
  chooseNature({"n2", "n1"});
  click("holdingpick.add");
  library.finishDownloads();
  EXPECT_FALSE(sheet.fetching());
  EXPECT_EQ(text("holdingpick.problem"), "Brevane is unavailable right now. Try again shortly.");
  EXPECT_NE(find("signin.again"), nullptr);
  EXPECT_EQ(chosen(), 2u);
  EXPECT_EQ(addTitle(), "Add 2 pictures");
  EXPECT_TRUE(addEnabled());
  EXPECT_TRUE(added.empty());
  ViewTests::saveGrab(sheet, suite, "library failed");

  *failing = false;
  click("holdingpick.add");
  // Checked while the new download is still held, so the message must go when the try starts and
  // not when it succeeds.
  EXPECT_EQ(find("holdingpick.problem"), nullptr) << "the problem goes with a new try";
  library.finishDownloads();
  EXPECT_EQ(sheet.problem(), std::nullopt);
  ASSERT_EQ(added.size(), 1u);
  const auto n2 = fileOf("n2");
  const auto n1 = fileOf("n1");
  ASSERT_TRUE(n2 && n1);
  // n2 comes first although n1 was already on this computer: the order of choosing decides, not
  // the order in which files become available.
  EXPECT_EQ(added[0], (Paths{*n2, *n1}));
}

// A second add is tried by mouse, by the Return key and by a direct call while the first download
// is held.
TEST_F(HoldingLibrarySheetTest, OneDownloadAtATime) {
  HoldingLibrarySheet& sheet = open();
  chooseNature({"n3"});
  click("holdingpick.add");
  ASSERT_TRUE(sheet.fetching());
  EXPECT_FALSE(addEnabled());
  EXPECT_TRUE(sheet.cancelButton().isEnabled());
  const std::size_t held = library.downloads->count();
  EXPECT_EQ(held, 1u);
  ViewTests::saveGrab(sheet, suite, "library fetching");

  QTest::mouseClick(&sheet.addButton(), Qt::LeftButton, {}, sheet.addButton().rect().center());
  settle();
  key(Qt::Key_Return);
  // The direct call does not pass through the disabled button, so the sheet itself has to refuse
  // it while fetching.
  sheet.addChosen();
  settle();
  EXPECT_EQ(library.downloads->count(), held);
  library.finishDownloads();
  EXPECT_EQ(stillRequests(), 1u);
  EXPECT_EQ(added.size(), 1u);
  EXPECT_TRUE(addEnabled()) << "the choice stays for the owner to close the sheet";
}

// Return and keypad Enter are separate keys in Qt, so both are tried with nothing chosen. Later n1
// needs no download, and one Return hands it over at once.
TEST_F(HoldingLibrarySheetTest, ReturnAddsOnlyWhatIsChosenAndEscapeCancelsOnce) {
  HoldingLibrarySheet& sheet = open();
  key(Qt::Key_Return);
  key(Qt::Key_Enter);
  EXPECT_TRUE(added.empty());
  EXPECT_FALSE(sheet.fetching());
  EXPECT_TRUE(sheet.isVisible());
  EXPECT_EQ(cancelled, 0);

  chooseNature({"n1"});
  key(Qt::Key_Return);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0], Paths{*fileOf("n1")});
  EXPECT_TRUE(sheet.isVisible()) << "the owner closes the sheet";

  key(Qt::Key_Escape);
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_EQ(cancelled, 1);
  // Both calls reach a sheet that Escape has already hidden; the cancel callback must not run a
  // second time.
  sheet.reject();
  sheet.close();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(added.size(), 1u);
}

// The operator cancelled: what comes down afterwards stays in the library and nothing is added.
TEST_F(HoldingLibrarySheetTest, ADownloadEndingAfterCancelAddsNothing) {
  HoldingLibrarySheet& sheet = open();
  chooseNature({"n5"});
  click("holdingpick.add");
  ASSERT_TRUE(sheet.fetching());
  click("holdingpick.cancel");
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_EQ(cancelled, 1);
  library.finishDownloads();
  EXPECT_TRUE(added.empty());
  // The board still gains the file although the sheet handed nothing over, so cancelling drops the
  // handover and not the download.
  const auto file = fileOf("n5");
  ASSERT_TRUE(file);
  EXPECT_TRUE(fs::exists(*file));
  // The first step of the path relative to the library's items names the folder, so the check
  // holds whatever the file inside is called.
  EXPECT_EQ(fs::relative(*file, library.items).begin()->string(), "background-n5");
}

// filesOf is static, so this needs neither the fixture nor a window.
TEST(HoldingLibrarySheetFiles, PicturesWithoutAFileAreLeftOut) {
  const auto picture = [](const std::string& id, std::optional<fs::path> file) {
    return Studio::LibraryPicture{id, id, "Nature", std::nullopt, std::move(file), {}};
  };
  const struct {
    const char* name;
    std::vector<Studio::LibraryPicture> pictures;
    Paths files;
  } cases[] = {
      {"none", {}, {}},
      {"all without", {picture("a", std::nullopt), picture("b", std::nullopt)}, {}},
      {"some without",
       {picture("c", "/l/c.png"), picture("a", std::nullopt), picture("b", "/l/b.png")},
       {"/l/c.png", "/l/b.png"}},
  };
  // In the mixed case c, a, b with no file for a gives c, b: the order is kept and no empty path
  // stands in for the missing one.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(HoldingLibrarySheet::filesOf(each.pictures), each.files);
  }
}

}  // namespace
