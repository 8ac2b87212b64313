/*
 * Drives adding pictures to a slideshow layer through the real file dialog. The add button opens
 * the dialog, names typed into it are accepted, the studio copies the files into its library, and
 * the layer and its rows then show the copies. The tests read the result from the layer's content,
 * the rows, the studio's message and the undo state.
 */
#include <gtest/gtest.h>

#include <QFileDialog>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/HoldingSlide/HoldingControlsFixture.h"

namespace {

using HoldingControlsFixtures::HoldingLayerControls;
using HoldingControlsFixtures::Paths;
using HoldingControlsFixtures::slideshowOf;

class HoldingLayerControlsPicker : public HoldingControlsFixtures::HoldingControlsTest {
 protected:
  // A slideshow of "first.png" with its controls, and the files the operator may choose.
  Paths openWithChoices(const std::vector<std::string>& choices) {
    const Paths first = pictures({"first.png"});
    std::filesystem::create_directories(folder / "Chosen");
    Paths chosen;
    for (const std::string& name : choices) {
      chosen.push_back(folder / "Chosen" / name);
      // Each file is made under a "made-" name in the test's folder and copied under its plain
      // name into "Chosen"; the extension stays last, so ImageMagick still picks the format from
      // it.
      std::filesystem::copy_file(makePicture("made-" + name, "xc:blue", 64, 36), chosen.back());
    }
    openShow(HoldingFixtures::holdingShow({slideshowOf("show", first)}));
    placeControls("show");
    return chosen;
  }

  // Null when the press opened no dialog, so callers assert it before use.
  QFileDialog* askForPictures() {
    press(QStringLiteral("holding.addpictures"));
    return picker();
  }
};

TEST_F(HoldingLayerControlsPicker, ChosenPicturesAreCopiedInAndListedUnderTheirCopiesNames) {
  const Paths chosen = openWithChoices({"Two.png", "Three.jpg"});
  ASSERT_TRUE(holding().library().has_value());
  QFileDialog* dialog = askForPictures();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(dialog->nameFilters().front().contains(QStringLiteral("*.png")));
  EXPECT_TRUE(dialog->nameFilters().front().contains(QStringLiteral("*.jpg")));

  // Each name is quoted because the one field holds several, and the quotes are how QFileDialog
  // tells them apart.
  answerPicker(*dialog, folder / "Chosen", QStringLiteral("\"Two.png\" \"Three.jpg\""));
  settleAll();
  const Paths now = slideshowFiles("show");
  ASSERT_EQ(now.size(), 3U);
  std::vector<std::string> extensions;
  // Starts at 1 because position 0 is "first.png", which was in the slideshow from the start and
  // was not copied.
  for (std::size_t at = 1; at < now.size(); ++at) {
    EXPECT_EQ(now[at].parent_path(), *holding().library()) << now[at];
    EXPECT_TRUE(std::filesystem::exists(now[at])) << now[at];
    // 32 hexadecimal digits and 4 hyphens make 36.
    EXPECT_EQ(now[at].stem().string().size(), 36U) << "a UUID: " << now[at];
    extensions.push_back(now[at].extension().string());
  }
  std::sort(extensions.begin(), extensions.end());
  EXPECT_EQ(extensions, (std::vector<std::string>{".jpg", ".png"}));
  const std::vector<std::string> rows = rowNames();
  EXPECT_EQ(rows,
            (std::vector<std::string>{"first", now[1].stem().string(), now[2].stem().string()}));
  EXPECT_EQ(removeButtons().size(), 3U);
}

TEST_F(HoldingLayerControlsPicker, CancellingChangesNothing) {
  openWithChoices({"Two.png"});
  const Paths before = slideshowFiles("show");
  QFileDialog* dialog = askForPictures();
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  settleAll();
  EXPECT_EQ(slideshowFiles("show"), before);
  EXPECT_EQ(rowNames(), std::vector<std::string>{"first"});
  // Cancelling must not leave an empty undo step either.
  EXPECT_FALSE(holding().canUndo());
}

TEST_F(HoldingLayerControlsPicker, APictureGoneBeforeItIsCopiedIsLeftOutAndSaid) {
  const Paths chosen = openWithChoices({"Kept.png", "Gone.png"});
  QFileDialog* dialog = askForPictures();
  ASSERT_NE(dialog, nullptr);
  // The file goes after the operator chose it and before the studio reads it.
  QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                   [gone = chosen[1]] { std::filesystem::remove(gone); });
  // Both files must still exist at this point: in ExistingFiles mode the dialog checks the names
  // before it emits filesSelected, so an earlier removal would stop the accept and never reach the
  // copying.
  answerPicker(*dialog, folder / "Chosen", QStringLiteral("\"Kept.png\" \"Gone.png\""));
  settleAll();
  EXPECT_EQ(rig->said(), std::optional<std::string>("Gone.png could not be copied into Tessary."));
  const Paths now = slideshowFiles("show");
  // One lost file does not hold back the rest: "first.png" and the copy of "Kept.png".
  ASSERT_EQ(now.size(), 2U);
  EXPECT_EQ(now[1].parent_path(), *holding().library());
  EXPECT_EQ(now[1].extension(), ".png");
  EXPECT_EQ(rowNames().size(), 2U);
}

}  // namespace
