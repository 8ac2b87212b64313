// Thumbnails of the files an operator chooses: pictures, videos and PDFs made with the real
// tools, fitted with their shape kept, and every file that cannot be read giving none.
#include "Platform/Thumbnail/FileThumbnail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Platform/Files/ReadFile.h"
#include "Support/Documents/OutsizePictures.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::FittedSize;
using Platform::Pixel;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once.
void write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A picture of `width` × `height`, its left half red and its right half blue, by ImageMagick.
std::filesystem::path halves(const TestSupport::TemporaryFolder& folder, const std::string& name,
                             int width, int height) {
  const auto file = folder / name;
  // Two halves are joined side by side, so the width must be even to come out exact: 1600 gives
  // two pieces of 800 × 900.
  const std::string half = std::to_string(width / 2) + "x" + std::to_string(height);
  // ImageMagick takes the format from the ending of the file name, which is how the same helper
  // makes both PNG and JPEG.
  EXPECT_EQ(TestSupport::runTool({"convert", "-size", half, "xc:red", "-size", half, "xc:blue",
                                  "+append", file.string()}),
            0);
  return file;
}

// A second of ffmpeg's plain red test source at `size`, as H.264 in MP4.
std::filesystem::path redClip(const TestSupport::TemporaryFolder& folder, const std::string& size) {
  // The size is part of the name, so clips of different sizes can share a folder. It must be even
  // both ways, because yuv420p halves the chroma in each direction.
  const auto file = folder / ("red-" + size + ".mp4");
  EXPECT_EQ(TestSupport::runTool({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                  "color=c=red:s=" + size + ":d=1", "-pix_fmt", "yuv420p",
                                  file.string()}),
            0);
  return file;
}

// Lossy coding and scaling shift the colours a little, so those get a tolerance. Alpha must match
// exactly.
bool near(Pixel seen, Pixel wanted, int tolerance) {
  return std::abs(seen.red - wanted.red) <= tolerance &&
         std::abs(seen.green - wanted.green) <= tolerance &&
         std::abs(seen.blue - wanted.blue) <= tolerance && seen.alpha == wanted.alpha;
}

// The values are listed in the order blue, green, red, alpha, so red has its 255 in third place.
const Pixel red{0, 0, 255, 255};
const Pixel blue{255, 0, 0, 255};

TEST(FileThumbnailMaker, FitsInsideTheBoxWithItsShapeKept) {
  // The expected sizes follow from the smaller of the two ratios of box to picture, held to 1
  // unless enlarging is allowed. For 300 × 600 the ratios are 2.67 and 0.75, which gives 225 ×
  // 450. For 612 × 792 the height gives 0.568, and the width of 347.7 rounds to 348. For 100000 ×
  // 1 the height would be 0.008 and is raised to 1.
  const struct {
    double width, height;
    int boxWidth, boxHeight;
    bool enlarge;
    FittedSize fitted;
  } cases[] = {
      {1600, 900, 800, 450, false, {800, 450}},
      {300, 600, 800, 450, false, {225, 450}},     // tall: the height decides
      {100, 50, 800, 450, false, {100, 50}},       // small: never enlarged
      {612, 792, 800, 450, true, {348, 450}},      // a page is drawn to fill
      {100000, 1, 800, 450, false, {800, 1}},      // a sliver keeps a pixel
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Platform::fitInside(each.width, each.height, each.boxWidth, each.boxHeight,
                                  each.enlarge),
              each.fitted)
        << each.width << "x" << each.height;
  }
}

TEST(FileThumbnailMaker, APictureIsReadAtTheSizeAsked) {
  const TestSupport::TemporaryFolder folder;
  const struct {
    std::string name;
    int pictureWidth, pictureHeight;
    int width, height;
  } cases[] = {
      {"wide.png", 1600, 900, 800, 450},
      {"tall.jpg", 300, 600, 225, 450},
      {"small.png", 100, 50, 100, 50},
  };
  for (const auto& each : cases) {
    const auto thumbnail = Platform::fileThumbnail(
        halves(folder, each.name, each.pictureWidth, each.pictureHeight), 800, 450);
    ASSERT_TRUE(thumbnail) << each.name;
    EXPECT_EQ(thumbnail->width(), each.width) << each.name;
    EXPECT_EQ(thumbnail->height(), each.height) << each.name;
    // Both points lie near the outer edges, away from the seam, where scaling and JPEG blend the
    // two colours. Red on the left and blue on the right would also show a mirrored picture or
    // swapped channels.
    EXPECT_TRUE(near(thumbnail->pixel(2, thumbnail->height() / 2), red, 8)) << each.name;
    EXPECT_TRUE(near(thumbnail->pixel(thumbnail->width() - 3, 2), blue, 8)) << each.name;
  }
}

TEST(FileThumbnailMaker, AVideoShowsItsFirstPicture) {
  const TestSupport::TemporaryFolder folder;
  for (const std::string size : {"1920x1080", "320x180"}) {
    const auto thumbnail = Platform::fileThumbnail(redClip(folder, size), 800, 450);
    ASSERT_TRUE(thumbnail) << size;
    // The large clip is scaled down to the 800 wide box, while the small one already fits and
    // keeps its size.
    const int wide = size == "320x180" ? 320 : 800;
    EXPECT_EQ(thumbnail->width(), wide) << size;
    // Both clips are 16:9, so the heights are 800 × 9 / 16 = 450 and 320 × 9 / 16 = 180.
    EXPECT_EQ(thumbnail->height(), wide * 9 / 16) << size;
    // The point is the middle of the picture, as wide × 9 / 32 is half the height. The tolerance
    // is wider than for still pictures, since the colour has been through YCbCr and lossy H.264.
    EXPECT_TRUE(near(thumbnail->pixel(wide / 2, wide * 9 / 32), red, 24)) << size;
  }
}

TEST(FileThumbnailMaker, APdfShowsItsFirstPageOnWhite) {
  const TestSupport::TemporaryFolder folder;
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 3);
  const auto thumbnail = Platform::fileThumbnail(folder / "deck.pdf", 800, 450);
  ASSERT_TRUE(thumbnail);
  // This is the size a 612 × 792 page gets when it is drawn to fill the box, as in the table for
  // fitInside.
  EXPECT_EQ(thumbnail->width(), 348);
  EXPECT_EQ(thumbnail->height(), 450);
  // The page number is read back from the pixels, so showing another of the three pages would fail
  // here.
  EXPECT_EQ(TestSupport::pageNumberShown(thumbnail->data(), thumbnail->width(),
                                         thumbnail->height(), thumbnail->bytesPerRow()),
            1);
}

TEST(FileThumbnailMaker, AFileThatCannotBeReadGivesNone) {
  const TestSupport::TemporaryFolder folder;
  const auto whole = Platform::readWholeFile(halves(folder, "whole.png", 1600, 900));
  // The 33 bytes kept below are the 8 of the PNG signature and the 25 of the IHDR chunk: length 4,
  // type 4, data 13 and checksum 4. The size can thus still be read, but no picture.
  ASSERT_TRUE(whole);
  // Cut after its header chunk, before any pixel data.
  write(folder / "truncated.png", whole->substr(0, 33));
  // At four bytes a pixel, 100,000 × 100,000 would take 40 GB, so the file has to be refused and
  // not decoded.
  write(folder / "outsize.png", TestSupport::outsizePicture("png", 100000, 100000));
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 noise(93);
  std::string random(64 * 1024, '\0');
  for (char& byte : random) byte = static_cast<char>(noise());
  write(folder / "random.mp4", random);
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 1);
  // The first password is the one needed to open the document. The result goes to a file of its
  // own, so the refusal is due to the encryption and not to a damaged deck.
  ASSERT_EQ(TestSupport::runTool({"qpdf", "--encrypt", "sesame", "owner", "256", "--",
                                  (folder / "deck.pdf").string(),
                                  (folder / "locked.pdf").string()}),
            0);
  // Poppler would keep a million saved states, some 1.5 GB, drawing this page in the program.
  write(folder / "nested.pdf", TestSupport::deeplyNestedPdf());
  write(folder / "empty.png", "");
  // A folder with a picture's name exists and can even be opened, but has no bytes to read. The
  // last name in the list below is never created.
  std::filesystem::create_directory(folder / "folder.png");

  for (const char* name : {"truncated.png", "outsize.png", "random.mp4", "locked.pdf",
                           "nested.pdf", "empty.png", "folder.png", "missing.png"}) {
    EXPECT_FALSE(Platform::fileThumbnail(folder / name, 800, 450)) << name;
  }
}

}  // namespace
