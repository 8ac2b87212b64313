/*
 * Checks the slideshow controls against the layer they edit. Tests open a show, place the controls
 * for one layer, then act either through the widgets or straight through the Holding slide editor,
 * and compare the layer's content with what the widgets show. The layer is the source of truth:
 * the controls redraw from it after an edit, an undo, a refusal or a removal. Settling after each
 * editor call lets that redraw happen before anything is read.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include <string>
#include <vector>

#include "QovVovividir/Prepare/HoldingSlide/HoldingControlsFixture.h"

namespace {

using HoldingControlsFixtures::HoldingLayerControls;
using HoldingControlsFixtures::Paths;
using HoldingControlsFixtures::slideshowOf;
using StreamBase::LayerID;

class HoldingLayerControlsSlideshow : public HoldingControlsFixtures::HoldingControlsTest {};

TEST_F(HoldingLayerControlsSlideshow, TimingAndRemoveButtonsComeAndGoWithTheSecondPicture) {
  const Paths files = pictures({"Welcome.png", "Coffee after.jpg"});
  openShow(HoldingFixtures::holdingShow({slideshowOf("show", {files[0]})}));
  placeControls("show");

  // One picture: its row, the add button, nothing to time and nothing to remove.
  EXPECT_NE(shown<QWidget>("holding.content"), nullptr);
  EXPECT_EQ(rowNames(), std::vector<std::string>{"Welcome"});
  EXPECT_EQ(shown<QComboBox>("holding.seconds"), nullptr);
  EXPECT_EQ(shown<QWidget>("holding.fades"), nullptr);
  EXPECT_TRUE(removeButtons().empty());
  EXPECT_NE(shown<QWidget>("holding.addpictures"), nullptr);
  EXPECT_EQ(shown<QWidget>("holding.addlibrary"), nullptr) << "no library offered";

  // Added through the editor and not the button, so the controls must notice a change they did not
  // make themselves.
  holding().addPictures({files[1]}, LayerID("show"), false);
  settleAll();
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"Welcome", "Coffee after"}));
  auto* seconds = shown<QComboBox>("holding.seconds");
  ASSERT_NE(seconds, nullptr);
  // 10 seconds and a fade are the defaults slideshowOf gave the layer.
  EXPECT_EQ(seconds->currentText(), QStringLiteral("10 s"));
  EXPECT_EQ(currentSegment("holding.fades"), QStringLiteral("Fade"));
  EXPECT_EQ(removeButtons(),
            (std::vector<std::string>{"holding.picture.0.remove", "holding.picture.1.remove"}));
  grabHolding(window, "slideshow controls");

  // The slideshow is never emptied from here: with two, a remove leaves one and no buttons.
  press("holding.picture.1.remove");
  EXPECT_EQ(slideshowFiles("show"), Paths{files[0]});
  EXPECT_EQ(rowNames(), std::vector<std::string>{"Welcome"});
  EXPECT_TRUE(removeButtons().empty());
  EXPECT_EQ(shown<QComboBox>("holding.seconds"), nullptr);
}

TEST_F(HoldingLayerControlsSlideshow, RemovingTheFirstOfThreeRenumbersTheRowsLeft) {
  const Paths files = pictures({"a.png", "b.png", "c.png"});
  openShow(HoldingFixtures::holdingShow({slideshowOf("show", files)}));
  placeControls("show");
  EXPECT_EQ(removeButtons(),
            (std::vector<std::string>{"holding.picture.0.remove", "holding.picture.1.remove",
                                      "holding.picture.2.remove"}));

  // The names carry positions, not pictures: with "a" gone, "b" moves from 1 to 0 and "c" from 2
  // to 1, so the name ending in 2 disappears.
  press("holding.picture.0.remove");
  EXPECT_EQ(slideshowFiles("show"), (Paths{files[1], files[2]}));
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(removeButtons(),
            (std::vector<std::string>{"holding.picture.0.remove", "holding.picture.1.remove"}));
  // The identifiers follow the new positions: position 1 is now "c".
  press("holding.picture.1.remove");
  EXPECT_EQ(slideshowFiles("show"), Paths{files[1]});
}

TEST_F(HoldingLayerControlsSlideshow, SecondsNotOfferedAreKeptUntilTheOperatorPicks) {
  const Paths files = pictures({"a.png", "b.png"});
  // 7 lies between the offered 5 and 8, so rounding to a choice would show up as a selected entry
  // or as changed seconds.
  openShow(HoldingFixtures::holdingShow({slideshowOf("show", files, 7, true)}));
  placeControls("show");
  auto* seconds = shown<QComboBox>("holding.seconds");
  ASSERT_NE(seconds, nullptr);
  std::vector<std::string> offered;
  for (int each = 0; each < seconds->count(); ++each)
    offered.push_back(seconds->itemText(each).toStdString());
  EXPECT_EQ(offered, (std::vector<std::string>{"5 s", "8 s", "10 s", "15 s", "30 s"}));
  EXPECT_EQ(seconds->currentIndex(), -1) << "7 is none of the choices";

  // Cut keeps the seconds the slideshow has.
  chooseSegment("holding.fades", "Cut");
  ASSERT_TRUE(slideshowNow("show"));
  EXPECT_EQ(slideshowNow("show")->seconds, 7);
  EXPECT_FALSE(slideshowNow("show")->fades);
  EXPECT_EQ(currentSegment("holding.fades"), QStringLiteral("Cut"));
  // The picker is looked up by name again after each change, so the check holds even if the
  // controls replaced the widget.
  EXPECT_EQ(shown<QComboBox>("holding.seconds")->currentIndex(), -1);

  // A choice keeps the fades the slideshow has.
  chooseSeconds(QStringLiteral("15 s"));
  EXPECT_EQ(slideshowNow("show")->seconds, 15);
  EXPECT_FALSE(slideshowNow("show")->fades);
  EXPECT_EQ(shown<QComboBox>("holding.seconds")->currentText(), QStringLiteral("15 s"));
  EXPECT_EQ(slideshowNow("show")->pictures.size(), 2U);

  // Undone through the editor, the pickers show it at once.
  holding().undo();
  settleAll();
  EXPECT_EQ(shown<QComboBox>("holding.seconds")->currentIndex(), -1);
  holding().undo();
  settleAll();
  EXPECT_EQ(currentSegment("holding.fades"), QStringLiteral("Fade"));
}

// The widgets stay usable on a locked layer, and it is the editor that refuses. A picker has
// already moved to the operator's choice by then, so it must be set back from the layer.
TEST_F(HoldingLayerControlsSlideshow, ARefusedChangeSpringsBackAndTheStudioSaysWhy) {
  const Paths files = pictures({"a.png", "b.png", "c.png"});
  SceneCore::Layer locked = slideshowOf("show", files, 10, true);
  locked.locked = true;
  openShow(HoldingFixtures::holdingShow({locked}));
  placeControls("show");

  chooseSegment("holding.fades", "Cut");
  EXPECT_EQ(rig->said(),
            std::optional<std::string>("This layer is locked. Unlock it to change it."));
  EXPECT_EQ(currentSegment("holding.fades"), QStringLiteral("Fade"));
  EXPECT_TRUE(slideshowNow("show")->fades);

  chooseSeconds(QStringLiteral("30 s"));
  EXPECT_EQ(shown<QComboBox>("holding.seconds")->currentText(), QStringLiteral("10 s"));

  // press also asserts that the button is enabled, so the refusal does not come from a disabled
  // button.
  press("holding.picture.0.remove");
  EXPECT_EQ(slideshowFiles("show"), files);
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(HoldingLayerControlsSlideshow, TheLibraryButtonIsOfferedOnlyWhenGiven) {
  const Paths files = pictures({"a.png"});
  openShow(HoldingFixtures::holdingShow({slideshowOf("show", files)}));
  int asked = 0;
  // Passing a callback is what brings the library button; the first test places the controls
  // without one and finds no such button.
  placeControls("show", [&] { ++asked; });
  auto* library = shown<QovVovividir::QovButton>("holding.addlibrary");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->text(), QStringLiteral("Add from Brevane"));
  EXPECT_EQ(shown<QovVovividir::QovButton>("holding.addpictures")->text(),
            QStringLiteral("Add from this computer"));
  press("holding.addlibrary");
  EXPECT_EQ(asked, 1);
  // The button only calls back: the layer keeps its pictures and no file dialog opens.
  EXPECT_EQ(slideshowFiles("show"), files) << "the library's pick is the caller's";
  EXPECT_EQ(picker(), nullptr);
}

TEST_F(HoldingLayerControlsSlideshow, OtherContentOrALayerGoneShowsNothing) {
  const Paths files = pictures({"a.png", "b.png"});
  openShow(HoldingFixtures::holdingShow(
      {slideshowOf("show", files),
       ShowBuilders::layer("still", SceneCore::LayerContent::image(
                                        {Platform::Url::fromFilePath(files[0]), 64, 36}))}));
  HoldingLayerControls& still = placeControls("still");
  EXPECT_TRUE(still.findChildren<QWidget*>().empty());
  // An image layer has no controls here, and a height of zero keeps them from leaving a gap in the
  // column.
  EXPECT_EQ(still.sizeHint().height(), 0);

  HoldingLayerControls& show = placeControls("show");
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"a", "b"}));
  // Only the layer goes. The controls object stays alive in the window and must empty itself,
  // which is why the reference can still be read below.
  holding().remove(LayerID("show"));
  settleAll();
  ASSERT_FALSE(contentOf("show"));
  EXPECT_TRUE(show.findChildren<QWidget*>().empty());
  EXPECT_TRUE(rowNames().empty());
}

TEST_F(HoldingLayerControlsSlideshow, FiveHundredPicturesAreListedAndStillRemovable) {
  // One picture is drawn and then copied, so ImageMagick runs once and not 500 times.
  const Paths one = pictures({"first.png"});
  Paths files;
  for (int each = 0; each < 500; ++each)
    files.push_back(one[0].parent_path() / ("p" + std::to_string(each) + ".png"));
  for (const auto& file : files) std::filesystem::copy_file(one[0], file);
  openShow(HoldingFixtures::holdingShow({slideshowOf("show", files)}));
  placeControls("show");
  const std::vector<std::string> names = rowNames();
  ASSERT_EQ(names.size(), 500U);
  EXPECT_EQ(names.front(), "p0");
  EXPECT_EQ(names.back(), "p499");
  EXPECT_NE(shown<QWidget>("holding.picture.499.remove"), nullptr);

  press("holding.picture.250.remove");
  const Paths left = slideshowFiles("show");
  ASSERT_EQ(left.size(), 499U);
  // Removing position 250 moves "p251" into its place. 499 pictures remain, at positions 0 to 498,
  // so the remove button numbered 499 must be gone.
  EXPECT_EQ(left[250], files[251]);
  EXPECT_EQ(shown<QWidget>("holding.picture.499.remove"), nullptr);
  EXPECT_EQ(rowNames()[250], "p251");
}

}  // namespace
