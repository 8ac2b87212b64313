#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "InputKit/Contract/ColourFix.h"
#include "MediaFixtures.h"
#include "Platform/Container/PictureReader.h"
#include "Support/HdrClips.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

namespace {

using InputKit::ColourFix;
using Platform::PixelBuffer;
using Platform::PixelFormat;

// The first picture of the file, as the video file input reads it.
PixelBuffer::Ref firstPicture(const std::filesystem::path& file) {
  auto reader = Platform::PictureReader::open(file, Platform::MediaTime::make(0, 1));
  if (!reader) return nullptr;
  auto picture = (*reader)->next();
  if (!picture || !*picture) return nullptr;
  return (**picture).pixels;
}

struct Clip {
  std::string name;
  std::string transfer;
  double candelas;    // the light the clip's white reaches
  std::string x265;   // light levels the stream declares
  std::string extra;  // more of the output's options
  double peak;        // the peak the tone map takes, in multiples of SDR white; 0 for none
};

// 10-bit clips from phones' two HDR systems and a wide-gamut SDR one, read by the video file
// input's reader and brought to BT.709 by ColourFix, against ffmpeg's zimg and tonemap filter on
// the same curve and peak.
TEST(HdrVideoIntegration, ConvertsHlgPqAndWideGamutWithinTwoCodesOfFfmpeg) {
  const TestSupport::TemporaryFolder folder;
  const std::vector<Clip> clips{
      {"HLG", "arib-std-b67", 1000, "", "", 10},
      {"PQ with its brightest pixel", "smpte2084", 800, "max-cll=800,300", "", 8},
      {"PQ with its mastering display", "smpte2084", 2000,
       "master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(20000000,50)", "",
       20},
      {"PQ saying nothing of its light", "smpte2084", 4000, "", "", 10},
      {"HLG filmed upright", "arib-std-b67", 1000, "", "-metadata:s:v rotate=90", 10},
      {"wide-gamut SDR", "bt2020-10", 100, "", "", 0},
  };
  for (const Clip& clip : clips) {
    SCOPED_TRACE(clip.name);
    const auto file = folder / (clip.name + ".mp4");
    const auto expected = folder / (clip.name + ".nv12");
    const TestSupport::HdrClip made =
        TestSupport::hdrClip("320x180", clip.transfer, clip.candelas, clip.x265);
    InputKitTests::makeMedia(file, made.inputs, made.codecs + " " + clip.extra);
    const std::string reference =
        TestSupport::sdrReferenceProgram(TESSARY_FFMPEG, TESSARY_QEMU) + " -v error -y -nostdin " +
        TestSupport::sdrReferenceInput(file.string()) + " -frames:v 1 -vf " +
        TestSupport::sdrReference(clip.peak) + " -f rawvideo '" + expected.string() + "' 2>&1";
    ASSERT_EQ(InputKitTests::run(reference), "") << reference;
    const PixelBuffer::Ref picture = firstPicture(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->format(), PixelFormat::yuv420TenBitVideoRange);
    ColourFix fix;
    const PixelBuffer::Ref fixed = fix.rec709(picture);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->format(), PixelFormat::yuv420VideoRange);
    EXPECT_TRUE(ColourFix::isRec709(*fixed));
    EXPECT_LE(TestSupport::largestNv12Difference(*fixed, InputKitTests::fileBytes(expected)), 2);
  }
}

// SDR BT.709 video, 8 or 10 bits deep, reaches the engine as it always did: brought to 8 bits by
// the reader and passed through ColourFix untouched.
TEST(HdrVideoIntegration, Bt709VideoKeepsItsOwnPath) {
  const TestSupport::TemporaryFolder folder;
  for (const std::string depth : {"yuv420p", "yuv420p10le"}) {
    SCOPED_TRACE(depth);
    const auto file = folder / (depth + ".mkv");
    InputKitTests::makeMedia(file, "-f lavfi -i testsrc2=s=320x180:r=10:d=0.2",
                             "-pix_fmt " + depth +
                                 " -c:v ffv1 -color_primaries bt709 -color_trc bt709 "
                                 "-colorspace bt709 -color_range tv");
    const PixelBuffer::Ref picture = firstPicture(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->format(), PixelFormat::yuv420VideoRange);
    ColourFix fix;
    EXPECT_EQ(fix.rec709(picture), picture);
    EXPECT_EQ(fix.poolsMade(), 0);
  }
}

struct Unusable {
  std::string name;
  std::string transfer;
  std::string x265;
  std::string primaries;  // as the clip is tagged
  std::string said;       // what the notice says of it
};

// HDR video whose colour or light cannot be believed is shown as SDR BT.709 (its 8-bit
// pictures converted by their matrix alone, as before), and the log says so once an input.
TEST(HdrVideoIntegration, UnbelievableHdrVideoIsShownAsSdrWithOneNotice) {
  const TestSupport::TemporaryFolder folder;
  const std::vector<Unusable> clips{
      {"light out of range", "smpte2084", "max-cll=20000,400", "bt2020", "out of range"},
      {"light contradicting itself", "smpte2084", "max-cll=400,800", "bt2020", "contradict"},
      {"PQ of BT.709 primaries", "smpte2084", "", "bt709", "contradicts"},
      {"HLG of no primaries", "arib-std-b67", "", "unknown", "in part"},
  };
  for (const Unusable& clip : clips) {
    SCOPED_TRACE(clip.name);
    const auto file = folder / (clip.name + ".mkv");
    const TestSupport::HdrClip made =
        TestSupport::hdrClip("320x180", clip.transfer, 1000, clip.x265, clip.primaries);
    InputKitTests::makeMedia(file, made.inputs, made.codecs);
    auto reader = Platform::PictureReader::open(file, Platform::MediaTime::make(0, 1));
    ASSERT_TRUE(reader);
    const TestSupport::LogCapture log;
    ColourFix fix;
    int pictures = 0;
    while (true) {
      auto next = (*reader)->next();
      ASSERT_TRUE(next);
      if (!*next) break;
      const PixelBuffer::Ref picture = (**next).pixels;
      EXPECT_EQ(picture->format(), PixelFormat::yuv420VideoRange);
      const PixelBuffer::Ref fixed = fix.rec709(picture);
      ASSERT_TRUE(fixed);
      EXPECT_TRUE(ColourFix::isRec709(*fixed));
      ++pictures;
    }
    EXPECT_GE(pictures, 2);
    int notices = 0;
    for (const Platform::LogRecord& record : log.records()) {
      if (record.message.find("HDR") == std::string::npos) continue;
      ++notices;
      EXPECT_EQ(record.level, Platform::LogLevel::notice);
      EXPECT_NE(record.message.find(clip.said), std::string::npos) << record.message;
    }
    EXPECT_EQ(notices, 1);
  }
}

}  // namespace
