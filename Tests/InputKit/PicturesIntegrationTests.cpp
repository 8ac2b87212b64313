#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "InputKit/Contract/ColourFix.h"
#include "InputKit/Contract/Pictures.h"
#include "MediaFixtures.h"
#include "Platform/Draw/ImageFile.h"
#include "Support/Documents/OrientedJpeg.h"
#include "Support/Documents/OutsizePictures.h"
#include "Support/TemporaryFolder.h"

namespace {

using InputKit::ColourFix;
using InputKit::Pictures;
using InputKitTests::run;
using Platform::PixelBuffer;
using Platform::PixelFormat;

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  const std::string bytes = InputKitTests::fileBytes(file);
  return {bytes.begin(), bytes.end()};
}

// The bytes of one row of the plane as raw video packs it.
std::size_t packedRow(const PixelBuffer& buffer, int index) {
  const std::size_t perSample = buffer.format() == PixelFormat::bgra ? 4 : index == 0 ? 1 : 2;
  return static_cast<std::size_t>(buffer.plane(index).width) * perSample;
}

// Fills the buffer's planes from the tightly packed rows ffmpeg writes as raw video.
void fill(PixelBuffer& buffer, const std::vector<std::uint8_t>& raw) {
  std::size_t at = 0;
  for (int index = 0; index < buffer.planeCount(); ++index) {
    const auto& plane = buffer.plane(index);
    const std::size_t row = packedRow(buffer, index);
    for (std::int64_t y = 0; y < plane.rows; ++y, at += row) {
      ASSERT_LE(at + row, raw.size());
      std::memcpy(plane.data + static_cast<std::size_t>(y) * plane.bytesPerRow, raw.data() + at,
                  row);
    }
  }
  ASSERT_EQ(at, raw.size());
}

// The largest difference of any sample between the buffer and packed raw NV12; without the last
// chroma pair of each row when `lastChroma` is false.
int largestDifference(const PixelBuffer& buffer, const std::vector<std::uint8_t>& raw,
                      bool lastChroma = true) {
  int largest = 0;
  std::size_t at = 0;
  for (int index = 0; index < 2; ++index) {
    const auto& plane = buffer.plane(index);
    const std::size_t row = packedRow(buffer, index);
    for (std::int64_t y = 0; y < plane.rows; ++y, at += row) {
      if (at + row > raw.size()) return 256;
      const std::uint8_t* mine = plane.data + static_cast<std::size_t>(y) * plane.bytesPerRow;
      const std::size_t compared = index == 1 && !lastChroma ? row - 2 : row;
      for (std::size_t x = 0; x < compared; ++x) {
        largest = std::max(largest, std::abs(int{mine[x]} - int{raw[at + x]}));
      }
    }
  }
  return at == raw.size() ? largest : 256;
}

struct Reference {
  std::string name;
  int width;
  int height;
  PixelFormat format;
  std::string filter;  // ffmpeg's conversion of the same picture, up to its NV12 result
  Platform::ColourTags tags{};
};

// ffmpeg's direct conversion between two Y'CbCr matrices (its colorspace filter with the
// primaries and transfer functions left alone). Its scaler would go through 8-bit RGB instead,
// upsampling and again subsampling the chroma, which moves chroma edges by up to 26 codes.
std::string matrixFilter(const std::string& from, const std::string& range) {
  return "format=yuv420p,colorspace=ispace=" + from + ":irange=" + range +
         ":space=bt709:range=tv:iprimaries=bt709:primaries=bt709:itrc=bt709:trc=bt709";
}

// Pictures from ffmpeg's test source, converted by ColourFix and by ffmpeg.
TEST(ColourFixIntegration, AgreesWithFfmpegWithinOneCode) {
  const TestSupport::TemporaryFolder folder;
  Platform::ColourTags bt2020 = Pictures::tags;
  bt2020.matrix = static_cast<Platform::YCbCrMatrix>(9);
  const std::vector<Reference> references{
      {"HD BGRA", 1920, 1080, PixelFormat::bgra, "scale=out_color_matrix=bt709:out_range=tv"},
      {"odd BGRA", 1921, 1081, PixelFormat::bgra, "scale=out_color_matrix=bt709:out_range=tv"},
      {"untagged PAL 420v", 720, 576, PixelFormat::yuv420VideoRange, matrixFilter("bt470bg", "tv")},
      {"BT.2020 HD 420v", 1920, 1080, PixelFormat::yuv420VideoRange,
       matrixFilter("bt2020ncl", "tv"), bt2020},
  };
  for (const Reference& reference : references) {
    SCOPED_TRACE(reference.name);
    const std::string size =
        std::to_string(reference.width) + "x" + std::to_string(reference.height);
    const std::string pixels = reference.format == PixelFormat::bgra ? "bgra" : "nv12";
    const auto source = folder / (reference.name + ".raw");
    const auto expected = folder / (reference.name + ".nv12");
    // The test source makes even sizes only; an odd one is scaled from it.
    InputKitTests::makeMedia(source, "-f lavfi -i testsrc2=s=1920x1080:d=1",
                             "-frames:v 1 -vf scale=" + std::to_string(reference.width) + ":" +
                                 std::to_string(reference.height) + " -pix_fmt " + pixels +
                                 " -f rawvideo");
    InputKitTests::makeMedia(
        expected,
        "-f rawvideo -pix_fmt " + pixels + " -s " + size + " -i '" + source.string() + "'",
        "-vf " + reference.filter + ",format=nv12 -f rawvideo");
    const PixelBuffer::Ref picture =
        PixelBuffer::make(reference.width, reference.height, reference.format);
    fill(*picture, bytesOf(source));
    picture->setColourTags(reference.tags);
    ColourFix fix;
    const PixelBuffer::Ref fixed = fix.rec709(picture);
    ASSERT_TRUE(fixed);
    ASSERT_NE(fixed, picture);
    // Of an odd width, ffmpeg's last chroma sample also takes in what lies past the row's end.
    EXPECT_LE(largestDifference(*fixed, bytesOf(expected), reference.width % 2 == 0), 1);
  }
}

// An odd-width RGB picture's last chroma samples come from its last pixels alone, whatever lies
// in the padding after its rows.
TEST(ColourFixIntegration, AnOddWidthReadsNothingPastItsRows) {
  std::vector<std::vector<std::uint8_t>> results;
  for (const std::uint8_t padding : {0, 255}) {
    const PixelBuffer::Ref picture = PixelBuffer::make(7, 3, PixelFormat::bgra);
    const auto& plane = picture->plane(0);
    std::memset(plane.data, padding, plane.bytesPerRow * 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 7; ++x) {
        std::uint8_t* pixel = plane.data + static_cast<std::size_t>(y) * plane.bytesPerRow + x * 4;
        pixel[0] = 200;  // blue
        pixel[1] = static_cast<std::uint8_t>(30 * x);
        pixel[2] = 40;
        pixel[3] = 255;
      }
    }
    ColourFix fix;
    const PixelBuffer::Ref fixed = fix.rec709(picture);
    ASSERT_TRUE(fixed);
    const auto& chroma = fixed->plane(1);
    results.emplace_back(chroma.data, chroma.data + chroma.bytesPerRow * 2);
    results.back().resize(static_cast<std::size_t>(chroma.width) * 2);
  }
  EXPECT_EQ(results[0], results[1]);
}

TEST(PicturesImageIntegration, OutsizePicturesAreRefusedFromTheirHeader) {
  const TestSupport::TemporaryFolder folder;
  struct Case {
    std::uint32_t width;
    std::uint32_t height;
  };
  for (const Case c : {Case{65536, 1}, Case{1, 70000}, Case{20000, 10001}, Case{14143, 14143}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const auto file = folder / "bomb.png";
    std::ofstream(file, std::ios::binary) << TestSupport::outsizePicture("png", c.width, c.height);
    const auto read = Platform::readImageFile(file, 3840);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().sentence, "bomb.png declares a picture too large to read.");
    EXPECT_FALSE(Pictures::image(Platform::Url::fromFilePath(file), 3840));
  }
  // A header within the limits is read on (whatever the loader makes of the missing pixels).
  for (const Case c : {Case{64, 64}, Case{65535, 1}}) {
    const auto small = folder / "small.png";
    std::ofstream(small, std::ios::binary) << TestSupport::outsizePicture("png", c.width, c.height);
    const auto read = Platform::readImageFile(small, 3840);
    if (!read) {
      EXPECT_NE(read.error().sentence, "small.png declares a picture too large to read.");
    }
  }
}

TEST(PicturesImageIntegration, ReadsPicturesUprightAndNeverEnlarged) {
  const TestSupport::TemporaryFolder folder;
  // Taken on its side: the left half red, the right half blue, shown turned a quarter clockwise,
  // so that upright the red half is on top.
  const auto plain = folder / "plain.jpg";
  ASSERT_EQ(run(std::string(TESSARY_CONVERT) +
                " -size 3000x4000 xc:red -size 3000x4000 xc:blue +append -quality 80 '" +
                plain.string() + "' 2>&1"),
            "");
  const auto photo = folder / "photo.jpg";
  const std::vector<std::uint8_t> bytes = bytesOf(plain);
  std::ofstream(photo, std::ios::binary)
      << TestSupport::withOrientation(std::string(bytes.begin(), bytes.end()), 6);
  ASSERT_EQ(run(std::string(TESSARY_IDENTIFY) + " -format '%w %h %[orientation]' '" +
                photo.string() + "'"),
            "6000 4000 RightTop");

  const Platform::Image::Ref upright = Pictures::image(Platform::Url::fromFilePath(photo), 3840);
  ASSERT_TRUE(upright);
  EXPECT_EQ(upright->width(), 2560);
  EXPECT_EQ(upright->height(), 3840);
  const Platform::Pixel top = upright->pixel(1280, 100);
  const Platform::Pixel bottom = upright->pixel(1280, 3700);
  EXPECT_GT(top.red, 200);
  EXPECT_LT(top.blue, 60);
  EXPECT_GT(bottom.blue, 200);
  EXPECT_LT(bottom.red, 60);
  EXPECT_EQ(top.alpha, 255);

  const Platform::Image::Ref whole = Pictures::image(Platform::Url::fromFilePath(photo), 10000);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->width(), 4000) << "never enlarged";
  EXPECT_EQ(whole->height(), 6000);

  // Straight alpha in the file, premultiplied in the picture.
  const auto clear = folder / "half clear.png";
  ASSERT_EQ(run(std::string(TESSARY_CONVERT) + " -size 40x30 'xc:rgba(255,0,0,0.5)' '" +
                clear.string() + "' 2>&1"),
            "");
  const Platform::Image::Ref translucent = Pictures::image(Platform::Url::fromFilePath(clear), 20);
  ASSERT_TRUE(translucent);
  EXPECT_EQ(translucent->width(), 20);
  EXPECT_EQ(translucent->height(), 15);
  const Platform::Pixel half = translucent->pixel(10, 7);
  EXPECT_NEAR(half.alpha, 128, 1);
  EXPECT_NEAR(half.red, 128, 1);
  EXPECT_EQ(half.blue, 0);

  const auto notes = folder / "notes.png";
  std::ofstream(notes) << "not a picture";
  for (const Platform::Url& url :
       {Platform::Url::fromFilePath(notes), Platform::Url::fromFilePath(folder / "gone.png"),
        Platform::Url::fromFilePath(folder.path()), Platform::Url("https://example.org/a.png")}) {
    SCOPED_TRACE(url.absoluteString);
    EXPECT_FALSE(Pictures::image(url, 3840));
  }
  EXPECT_FALSE(Pictures::image(Platform::Url::fromFilePath(clear), 0));
}

}  // namespace
