/*
 * Renders PDF pages to screen-sized PNG pictures and checks them by the colour of chosen pixels.
 * Pictures takes a document's bytes through PdfDocument and screenPicture, writes each PNG to a
 * file and decodes it again, so the tests look at what a reader of the PNG would see. Pages with
 * coloured bands along their edges show whether a page was fitted whole, cropped or turned.
 * Further tests ask for pictures that cannot exist and feed in damaged bytes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Platform/Draw/ImageFile.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Pdf/PdfDocument.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::PdfDocument;

enum class Shade { black, white, red, green, other };

// Black and white are tested on all three channels, red and green only on the red and green ones.
// With 30 levels of tolerance, a channel of 225 or more counts as 255 and one of 30 or less as 0,
// so slight blending at an edge does not change the answer.
Shade shade(const Platform::Pixel& pixel) {
  auto near = [](int value, int wanted) { return value >= wanted - 30 && value <= wanted + 30; };
  if (near(pixel.red, 0) && near(pixel.green, 0) && near(pixel.blue, 0)) return Shade::black;
  if (near(pixel.red, 255) && near(pixel.green, 255) && near(pixel.blue, 255)) return Shade::white;
  if (near(pixel.red, 255) && near(pixel.green, 0)) return Shade::red;
  if (near(pixel.red, 0) && near(pixel.green, 255)) return Shade::green;
  return Shade::other;
}

// The picture of each page of the document, decoded back from its PNG bytes.
struct Pictures {
  // Holds the PNG files; it is removed together with this object.
  TestSupport::TemporaryFolder folder;
  std::vector<Platform::Image::Ref> pages;
  std::vector<std::string> pngs;

  // Stops at the first page that fails, which leaves the lists shorter than the document. Tests
  // therefore assert on the number of pages before they index into them. A constructor cannot use
  // the ASSERT macros, as these return from the function, hence ADD_FAILURE and a plain return.
  explicit Pictures(const std::string& pdf) {
    const auto document = PdfDocument::fromData(pdf);
    if (!document) {
      ADD_FAILURE() << "not a document";
      return;
    }
    for (int index = 0; index < (*document)->pageCount(); ++index) {
      const auto png = (*document)->screenPicture(index, 1920, 1080);
      if (!png) {
        ADD_FAILURE() << "no picture of page " << index;
        return;
      }
      const auto file = folder / ("page-" + std::to_string(index) + ".png");
      // The stream is a temporary, closed at the end of this statement, so the bytes are on file
      // before readImageFile opens it.
      std::ofstream(file, std::ios::binary) << *png;
      pngs.push_back(*png);
      pages.push_back(*Platform::readImageFile(file, 4000));
    }
  }
};

TEST(PdfScreenPicture, PagesFillOrFitByTheirShapeOnBlack) {
  TestSupport::TemporaryFolder folder;
  TestSupport::writeBandedDeck(folder / "deck.pdf", {{1920, 1080}, {1440, 1080}, {1920, 1090}});
  const Pictures pictures(*Platform::readWholeFile(folder / "deck.pdf"));
  ASSERT_EQ(pictures.pages.size(), 3u);
  for (const std::string& png : pictures.pngs) {
    // An IHDR of 1920 × 1080, 8 bits a channel, colour type 2: RGB without alpha.
    ASSERT_GT(png.size(), 26u);
    // The 8-byte signature, the chunk length and the chunk type fill bytes 0 to 15, so width and
    // height stand at 16 and 20, high byte first: 0x0780 is 1920 and 0x0438 is 1080. The string
    // needs its explicit length because it contains zero bytes.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x07\x80\0\0\x04\x38", 8));
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
  }
  const auto& wide = *pictures.pages[0];
  ASSERT_EQ(wide.width(), 1920);
  ASSERT_EQ(wide.height(), 1080);
  for (const auto& [x, y, wanted] :
       std::vector<std::tuple<int, int, Shade>>{{0, 540, Shade::white},
                                                {1919, 540, Shade::white},
                                                {960, 0, Shade::red},
                                                {960, 1079, Shade::red},
                                                {960, 7, Shade::green}}) {
    EXPECT_EQ(shade(wide.pixel(x, y)), wanted) << "16:9 at " << x << "," << y;
  }
  // 4:3 shown whole: 1440 columns between bars of 240.
  const auto& square = *pictures.pages[1];
  // The bars are (1920 - 1440) / 2 = 240 wide, so the page covers columns 240 to 1679. The probes
  // stand on both sides of each edge.
  for (const auto& [x, wanted] : std::vector<std::pair<int, Shade>>{{0, Shade::black},
                                                                    {239, Shade::black},
                                                                    {241, Shade::white},
                                                                    {1678, Shade::white},
                                                                    {1680, Shade::black},
                                                                    {1919, Shade::black}}) {
    EXPECT_EQ(shade(square.pixel(x, 540)), wanted) << "4:3 at column " << x;
  }
  // The outermost red band is still there, so nothing was cut from the top.
  EXPECT_EQ(shade(square.pixel(960, 1)), Shade::red);
  // Within 1 % of 16:9: drawn at scale 1, 5 points cut at the top and at the bottom.
  const auto& tall = *pictures.pages[2];
  // Row y of the picture is row y + 5 of the page. Row 0 shows page row 5, already past the red
  // band and in the green one; row 6 shows page row 11, in the white.
  for (const auto& [y, wanted] : std::vector<std::pair<int, Shade>>{{0, Shade::green},
                                                                    {3, Shade::green},
                                                                    {6, Shade::white},
                                                                    {1073, Shade::white},
                                                                    {1076, Shade::green},
                                                                    {1079, Shade::green}}) {
    EXPECT_EQ(shade(tall.pixel(960, y)), wanted) << "1920×1090 at row " << y;
  }
  EXPECT_EQ(shade(tall.pixel(0, 540)), Shade::white);
}

TEST(PdfScreenPicture, ARotatedPageIsDrawnTurned) {
  // Upright, the page is 1080 × 1920 with its band at the top; turned a quarter clockwise it
  // is 16:9 and the band runs down the right edge.
  const Pictures pictures(TestSupport::handWrittenPdf(1080, 1920, 90));
  ASSERT_EQ(pictures.pages.size(), 1u);
  const auto& turned = *pictures.pages[0];
  EXPECT_EQ(shade(turned.pixel(0, 540)), Shade::white);
  EXPECT_EQ(shade(turned.pixel(960, 540)), Shade::white);
  EXPECT_EQ(shade(turned.pixel(1900, 540)), Shade::black);
  // Close to the top corner as well, so the band is a column and not a patch at mid-height.
  EXPECT_EQ(shade(turned.pixel(1900, 10)), Shade::black);
}

TEST(PdfScreenPicture, APageWithoutAreaOrOutsideTheDocumentHasNoPicture) {
  // Left, bottom, right and top of the crop box: no width, no height, and no width again, this
  // time away from the origin.
  for (const std::string& cropBox :
       {std::string("0 0 0 1080"), std::string("0 0 1920 0"), std::string("100 0 100 1080")}) {
    const auto document =
        PdfDocument::fromData(TestSupport::handWrittenPdf(1920, 1080, 0, cropBox));
    ASSERT_TRUE(document) << cropBox;
    EXPECT_FALSE((*document)->screenPicture(0, 1920, 1080)) << cropBox;
  }
  const auto document = PdfDocument::fromData(TestSupport::handWrittenPdf(1920, 1080, 0));
  ASSERT_TRUE(document);
  // Proves that this document can be drawn, so the refusals that follow come from the index or the
  // size asked for.
  EXPECT_TRUE((*document)->screenPicture(0, 192, 108));
  EXPECT_FALSE((*document)->screenPicture(1, 1920, 1080));
  EXPECT_FALSE((*document)->screenPicture(-1, 1920, 1080));
  EXPECT_FALSE((*document)->screenPicture(0, 0, 1080));
}

// Damaged documents open or are refused, and their pages become pictures or none, never a crash.
TEST(PdfScreenPicture, DamagedDocumentsAreDrawnOrRefused) {
  const std::string valid = TestSupport::handWrittenPdf(1080, 1920, 90);
  // A fixed seed gives the same damage on every run, so a failing round can be repeated.
  std::mt19937 random(109);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = valid;
    // Overwrites 1 to 8 bytes at random places in a fresh copy; damage does not add up from round
    // to round.
    for (int flips = 1 + random() % 8; flips > 0; --flips) {
      bytes[random() % bytes.size()] = static_cast<char>(random());
    }
    const auto document = PdfDocument::fromData(bytes);
    // The picture itself is not checked: a round passes when opening and drawing return.
    if (document && (*document)->pageCount() > 0) (void)(*document)->screenPicture(0, 64, 36);
  }
}

}  // namespace
