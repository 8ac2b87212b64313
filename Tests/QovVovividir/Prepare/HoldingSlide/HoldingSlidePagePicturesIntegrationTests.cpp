// Pictures added through the Holding slide page's menu, answered in the real file dialog as the
// operator does: a slideshow of pictures of three types, kept as copies in the editor's picture
// folder; one large picture; and the pictures the slide refuses, each said on the page.
#include <gtest/gtest.h>

#include <QFileDialog>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingPageFixture.h"
#include "SceneCore/ShowBuilders.h"

namespace {

using HoldingPageFixtures::imageOf;
using SceneCore::LayerContent;
using ShowBuilders::words;

// Follows pictures from the menu to the slide: chooseAddLayer opens the file dialog, answerPicker
// hands it the paths, and slide() and said() show what came of them. An accepted picture becomes a
// layer that points to a copy in library(). A refused one leaves the number of layers as it was
// and puts one of these two sentences on the page, where it stands until an edit succeeds.
constexpr const char* unreadable = "That picture could not be read.";
constexpr const char* tooMany = "A scene shows at most 4 pictures. Hide one first.";

class HoldingSlidePagePicturesTest : public HoldingPageFixtures::HoldingPageTest {
 protected:
  // The picture folder the editor keeps its copies in.
  std::filesystem::path library() {
    // A missing folder is recorded as a failure, and the test goes on with an empty path instead
    // of reading an empty optional.
    EXPECT_TRUE(holding().library().has_value());
    return holding().library().value_or(std::filesystem::path());
  }

  static std::filesystem::path pathOf(const Platform::Url& url) {
    return url.filePath().value_or(std::filesystem::path());
  }
};

TEST_F(HoldingSlidePagePicturesTest, ASlideshowOfThreeTypesIsKeptAsCopiesInThePictureFolder) {
  // The capital letters in "photo.JPG" are deliberate: such a file has to be accepted, and its
  // copy keeps the extension as it was written.
  const std::vector<std::filesystem::path> chosen = {makePicture("organ.png", "xc:red"),
                                                     makePicture("photo.JPG", "xc:green"),
                                                     makePicture("window.webp", "xc:blue")};
  openHolding({words("holding-words")});
  makeHoldingPage();

  chooseAddLayer("Pictures (slideshow)\u2026");
  QFileDialog* dialog = picker();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  // Looked for in the first filter alone, the one the dialog starts with, so the three types can
  // be chosen together.
  for (const char* pattern : {"*.png", "*.jpg", "*.webp"}) {
    EXPECT_TRUE(dialog->nameFilters().front().contains(QString::fromLatin1(pattern))) << pattern;
  }
  answerPicker(chosen);

  const std::vector<SceneCore::Layer> layers = slide();
  ASSERT_EQ(layers.size(), 2u);
  // Found as the layer that is not "holding-words", so the test does not depend on the end at
  // which new layers are put.
  const SceneCore::Layer& made =
      layers.front().id.rawValue == "holding-words" ? layers.back() : layers.front();
  EXPECT_EQ(holding().selected(), made.id) << "the new layer is selected";
  const auto* added = made.content.as<LayerContent::SlideshowCase>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->show.seconds, 10);
  EXPECT_TRUE(added->show.fades);
  ASSERT_EQ(added->show.pictures.size(), 3u);
  std::set<std::string> types;
  for (const Platform::Url& picture : added->show.pictures) {
    const std::filesystem::path kept = pathOf(picture);
    SCOPED_TRACE(kept.string());
    EXPECT_EQ(kept.parent_path(), library());
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(kept.stem().string().size(), 36u) << "a UUID name";
    EXPECT_TRUE(std::filesystem::is_regular_file(kept));
    types.insert(kept.extension().string());
  }
  // The set drops duplicates, so three entries for three pictures mean that each copy kept its own
  // type and none was converted to another.
  EXPECT_EQ(types, (std::set<std::string>{".JPG", ".png", ".webp"}));
  for (const std::filesystem::path& original : chosen) {
    EXPECT_TRUE(std::filesystem::exists(original)) << "the operator's own file stays";
  }
  EXPECT_EQ(said(), "");
  EXPECT_EQ(summaryLine(), "2 of 2 layers seen. At most 4 pictures are seen; words do not count.");
  EXPECT_TRUE(holdingPage->resetButton().isEnabled());
}

TEST_F(HoldingSlidePagePicturesTest, ALargePictureIsAddedAtTheSizeItsFileDeclares) {
  // Larger than the usual video frame, to show that the layer records the file's full size and not
  // a reduced one.
  const std::filesystem::path large = makePicture("banner.png", "xc:green", 4000, 3000);
  openHolding({});
  makeHoldingPage();
  chooseAddLayer("A picture\u2026");
  QFileDialog* dialog = picker();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  answerPicker({large});

  const std::vector<SceneCore::Layer> layers = slide();
  ASSERT_EQ(layers.size(), 1u);
  const auto* added = layers.front().content.as<LayerContent::ImageCase>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->image.width, 4000);
  EXPECT_EQ(added->image.height, 3000);
  EXPECT_EQ(pathOf(added->image.file).parent_path(), library());
  EXPECT_EQ(said(), "");
}

TEST_F(HoldingSlidePagePicturesTest, PicturesThatCannotBeUsedAreSaidAndAddNothing) {
  // Named as a PNG but holding text, so it has to be refused for its content: the extension alone
  // would let it through.
  const std::filesystem::path notes = folder / "notes.png";
  std::ofstream(notes) << "not a picture at all";
  const std::filesystem::path declared = makePicture("declared.png", "xc:green", 16, 16);
  // A real 16 × 16 picture whose header now claims 10,000,000,000 pixels. At four bytes each,
  // decoding would ask for about 40 GB, so the refusal must come from the declared size.
  HoldingPageFixtures::declareSize(declared, 100000, 100000);
  openHolding({words("holding-words")});
  makeHoldingPage();

  const struct {
    const char* name;
    std::filesystem::path file;
  } cases[] = {
      {"a file that is no picture", notes},
      {"a header declaring 100000 × 100000, never decoded", declared},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    chooseAddLayer("A picture\u2026");
    answerPicker({each.file});
    EXPECT_EQ(said(), unreadable);
    EXPECT_EQ(slide().size(), 1u);
  }

  // The same header declaring a size a picture may have is taken at its word, still undecoded:
  // the size alone refused the other.
  const std::filesystem::path modest = makePicture("modest.png", "xc:green", 16, 16);
  HoldingPageFixtures::declareSize(modest, 640, 360);
  chooseAddLayer("A picture\u2026");
  answerPicker({modest});
  EXPECT_EQ(said(), "") << "a done edit clears the message";
  const std::vector<SceneCore::Layer> withModest = slide();
  ASSERT_EQ(withModest.size(), 2u);
  // New layers come first, so the picture is at the front and "holding-words" behind it.
  const auto* kept = withModest.front().content.as<LayerContent::ImageCase>();
  ASSERT_NE(kept, nullptr) << "the picture on top";
  EXPECT_EQ(kept->image.width, 640);
  EXPECT_EQ(kept->image.height, 360);

  // A cancelled dialog changes nothing, and says nothing.
  chooseAddLayer("Pictures (slideshow)\u2026");
  answerPicker({});
  chooseAddLayer("A picture\u2026");
  answerPicker({});
  EXPECT_EQ(slide().size(), 2u);
  EXPECT_EQ(said(), "");
}

// Four pictures seen: a fifth, of either entry, is refused and said until the next done edit.
TEST_F(HoldingSlidePagePicturesTest, AFifthSeenPictureIsRefusedUntilOneIsHidden) {
  const std::filesystem::path red = makePicture("red.png");
  // The four layers share one file, and still count as four: the limit is on seen layers, not on
  // different files.
  openHolding({imageOf("p1", red, 320, 180), imageOf("p2", red, 320, 180),
               imageOf("p3", red, 320, 180), imageOf("p4", red, 320, 180)});
  makeHoldingPage();

  chooseAddLayer("A picture\u2026");
  answerPicker({red});
  EXPECT_EQ(said(), tooMany);
  EXPECT_EQ(slide().size(), 4u);

  chooseAddLayer("Words");
  EXPECT_EQ(said(), "") << "words do not count";
  EXPECT_EQ(slide().size(), 5u);

  // A slideshow counts against the same limit as a single picture, even when it holds only one.
  chooseAddLayer("Pictures (slideshow)\u2026");
  answerPicker({red});
  EXPECT_EQ(said(), tooMany);
  EXPECT_EQ(slide().size(), 5u);

  // Hiding "p4" takes the seen pictures from four to three and, being an edit that is done, clears
  // the message. The next picture is then the fourth seen and the sixth layer: four pictures, one
  // words layer and the new one.
  holding().eye(StreamBase::LayerID("p4"), false);
  settleAll();
  EXPECT_EQ(said(), "");
  chooseAddLayer("A picture\u2026");
  answerPicker({red});
  EXPECT_EQ(said(), "");
  EXPECT_EQ(slide().size(), 6u);
}

}  // namespace
