/*
 * Converts camera pictures to BT.709 video range and compares them with what ffmpeg makes of the
 * same bytes. For each case ffmpeg writes one raw test picture in the camera's layout and then a
 * planar reference converted from it. The raw bytes go through CameraFrames, or straight to
 * PixelTransfer for planes as a decoded Motion-JPEG picture has them. No luma or chroma sample may
 * differ by more than one code.
 */
#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../MediaFixtures.h"
#include "Platform/Capture/Camera/CameraFrames.h"
#include "Platform/Codec/PixelTransfer.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::PixelBuffer;
using Platform::YCbCrMatrix;

// Both sizes must be even, because chroma is halved across and, in the result, down as well.
constexpr int width = 640;
constexpr int height = 360;

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  const std::string bytes = InputKitTests::fileBytes(file);
  return {bytes.begin(), bytes.end()};
}

struct Case {
  std::string name;
  std::uint32_t fourCC;  // 0: the planar 4:2:2 a Motion-JPEG picture decodes to
  std::string pixels;    // ffmpeg's name of the camera's layout
  bool fullRange;
  int matrix;              // H.273
  std::string colorspace;  // ffmpeg's name of that matrix
};

// The largest difference between the converted picture and ffmpeg's planar result of the
// same picture; a 4:2:2 result's chroma is taken two rows at a time, as '420v' carries it.
int largestDifference(const PixelBuffer& buffer, const std::vector<std::uint8_t>& reference,
                      int chromaRows) {
  // At 640 by 360 the luma takes 230400 bytes. Each chroma plane takes 115200 with a row for every
  // luma row, and 57600 with one for every two.
  const std::size_t lumaSize = std::size_t{width} * height;
  const std::size_t chromaSize = lumaSize / 2 / static_cast<std::size_t>(chromaRows);
  // 256 is more than two bytes can differ by, so a reference of the wrong size fails the
  // comparison instead of being read past its end.
  if (reference.size() != lumaSize + 2 * chromaSize) return 256;
  int largest = 0;
  const auto& luma = buffer.plane(0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The buffer's rows are stepped by bytesPerRow, which may be more than the width; the
      // reference is packed without gaps.
      largest = std::max(largest, std::abs(int{luma.data[y * luma.bytesPerRow + x]} -
                                           int{reference[y * width + x]}));
    }
  }
  const auto& chroma = buffer.plane(1);
  for (int component = 0; component < 2; ++component) {
    // The reference holds its two chroma planes one after the other, while the buffer interleaves
    // them, hence 2 * x + component further down.
    const std::uint8_t* plane = reference.data() + lumaSize + component * chromaSize;
    for (int y = 0; y < height / 2; ++y) {
      for (int x = 0; x < width / 2; ++x) {
        // With half-height chroma both reads hit the same sample, and the average leaves it
        // unchanged. Otherwise rows 2y and 2y + 1 are averaged with halves rounded up, so 10 and
        // 11 give 11.
        const int upper = plane[(chromaRows == 2 ? y : 2 * y) * (width / 2) + x];
        const int lower = plane[(chromaRows == 2 ? y : 2 * y + 1) * (width / 2) + x];
        const int expected = (upper + lower + 1) / 2;
        const int got = chroma.data[y * chroma.bytesPerRow + 2 * x + component];
        largest = std::max(largest, std::abs(got - expected));
      }
    }
  }
  return largest;
}

// A camera's pictures of ffmpeg's test source, converted to BT.709 as a capture session does,
// and by ffmpeg's direct conversion between the two matrices.
TEST(CameraFramesIntegration, AgreeWithFfmpegWithinOneCode) {
  const TestSupport::TemporaryFolder folder;
  const std::vector<Case> cases{
      {"sRGB webcam YUYV", V4L2_PIX_FMT_YUYV, "yuyv422", false, 6, "smpte170m"},
      {"full-range UYVY", V4L2_PIX_FMT_UYVY, "uyvy422", true, 5, "bt470bg"},
      {"BT.709 YUYV", V4L2_PIX_FMT_YUYV, "yuyv422", false, 1, "bt709"},
      {"BT.2020 NV12", V4L2_PIX_FMT_NV12, "nv12", false, 9, "bt2020ncl"},
      {"full-range YU12", V4L2_PIX_FMT_YUV420, "yuv420p", true, 6, "smpte170m"},
      {"Motion-JPEG planes", 0, "yuv422p", true, 6, "smpte170m"},
  };
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool halfHeight = c.pixels == "nv12" || c.pixels == "yuv420p";
    const std::string planar = halfHeight ? "yuv420p" : "yuv422p";
    const auto source = folder / (c.name + ".raw");
    const auto expected = folder / (c.name + ".planar");
    InputKitTests::makeMedia(source, "-f lavfi -i testsrc2=s=" + size + ":d=1",
                             "-frames:v 1 -pix_fmt " + c.pixels + " -f rawvideo");
    // Primaries and transfer are BT.709 on both sides, so the matrix and range are all that ffmpeg
    // converts. The input path is quoted because the case names contain spaces.
    InputKitTests::makeMedia(
        expected,
        "-f rawvideo -pix_fmt " + c.pixels + " -s " + size + " -i '" + source.string() + "'",
        "-vf format=" + planar + ",colorspace=ispace=" + c.colorspace +
            ":irange=" + (c.fullRange ? "pc" : "tv") +
            ":space=bt709:range=tv:iprimaries=bt709:primaries=bt709:itrc=bt709:trc=bt709"
            " -pix_fmt " +
            planar + " -f rawvideo");
    const std::vector<std::uint8_t> bytes = bytesOf(source);
    PixelBuffer::Ref converted;
    if (c.fourCC != 0) {
      Platform::CameraDevice::Picture picture;
      picture.fourCC = c.fourCC;
      picture.width = width;
      picture.height = height;
      picture.fullRange = c.fullRange;
      // The case's H.273 number is used directly as the enum's value.
      picture.tags.matrix = static_cast<YCbCrMatrix>(c.matrix);
      Platform::CameraFrames frames;
      converted = frames.convert(picture, bytes);
      // The lines below dereference the result, so a failed conversion has to end the test here.
      ASSERT_TRUE(converted);
      EXPECT_EQ(converted->colourTags(), Platform::ColourTags::bt709());
    } else {
      // Full-height chroma at half width makes two bytes a pixel, 460800 in all. The plane
      // pointers below rely on that size.
      ASSERT_EQ(bytes.size(), std::size_t{width} * height * 2);
      Platform::YCbCrPlanes planes;
      planes.luma = {bytes.data(), width, 1};
      planes.cb = {bytes.data() + width * height, width / 2, 1};
      // The third plane follows 230400 bytes of luma and 115200 of the first chroma plane, so it
      // starts at 345600, one and a half times width * height.
      planes.cr = {bytes.data() + width * height * 3 / 2, width / 2, 1};
      planes.width = width;
      planes.height = height;
      planes.chromaRows = 1;
      planes.matrix = static_cast<YCbCrMatrix>(c.matrix);
      planes.fullRange = c.fullRange;
      // The transfer writes into an existing picture, so the buffer has to be made first.
      converted = PixelBuffer::make(width, height, Platform::PixelFormat::yuv420VideoRange);
      ASSERT_TRUE(Platform::PixelTransfer::transfer(planes, *converted));
    }
    // The reference has one chroma row per two luma rows for NV12 and YU12, and one per luma row
    // for the rest.
    EXPECT_LE(largestDifference(*converted, bytesOf(expected), halfHeight ? 2 : 1), 1);
  }
}

}  // namespace
