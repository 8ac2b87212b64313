/*
 * Checks that ColourFix turns pictures into 8-bit 4:2:0 BT.709, or gives null when it cannot. A
 * picture that merely lacks tags is tagged in place and handed back as the same buffer; others are
 * converted into a buffer from a pool. The tests tell the two paths apart by comparing buffers and
 * by the number of pools made. A ColourFix keeps its pool and its one HDR notice between calls, so
 * tests about those use one object throughout.
 */
#include "InputKit/Contract/ColourFix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "InputKit/Contract/Pictures.h"
#include "Support/LogCapture.h"

namespace {

using InputKit::ColourFix;
using InputKit::Pictures;
using Platform::ColourTags;
using Platform::PixelBuffer;
using Platform::PixelFormat;

constexpr auto bt2020Primaries = static_cast<Platform::ColourPrimaries>(9);

// Fills the planes with 128, padding included, which is a middle grey without colour in 8-bit
// Y'CbCr. Left out, the tags are empty, as for a source that says nothing about its colour.
PixelBuffer::Ref picture(std::int64_t width, std::int64_t height, PixelFormat format,
                         ColourTags tags = {}) {
  PixelBuffer::Ref buffer = PixelBuffer::make(width, height, format);
  for (int index = 0; index < buffer->planeCount(); ++index) {
    const auto& plane = buffer->plane(index);
    std::memset(plane.data, 128, plane.bytesPerRow * static_cast<std::size_t>(plane.rows));
  }
  buffer->setColourTags(tags);
  return buffer;
}

struct Case {
  std::string name;
  std::int64_t width;
  std::int64_t height;
  PixelFormat format;
  ColourTags tags;
  ColourTags tagsAfter;  // what the picture given is tagged with afterwards
  // True when the very buffer given comes back, false when a converted one does.
  bool passesThrough;
};

TEST(ColourFix, TagsWhatIsMissingAndConvertsWhatIsNotBt709) {
  ColourTags primariesOnly;
  primariesOnly.primaries = Platform::ColourPrimaries::bt709;
  ColourTags wideGamut;
  wideGamut.primaries = bt2020Primaries;
  // The primaries that were given stay; the missing transfer function and matrix are filled in.
  ColourTags wideGamutAfter = Pictures::tags;
  wideGamutAfter.primaries = bt2020Primaries;
  const ColourTags none;
  // Height decides for an untagged picture: at 576 lines it is taken as Rec. 601 and converted, at
  // 577 as BT.709 and passed through. BT.709 primaries settle it whatever the height, so 480 lines
  // pass. BGRA is converted even with the right tags, because its format has to change.
  const std::vector<Case> cases{
      {"untagged HD", 1920, 1080, PixelFormat::yuv420VideoRange, none, Pictures::tags, true},
      {"untagged 576 lines", 720, 576, PixelFormat::yuv420VideoRange, none, ColourFix::rec601,
       false},
      {"untagged 577 lines", 720, 577, PixelFormat::yuv420VideoRange, none, Pictures::tags, true},
      {"BT.709 primaries only", 1280, 720, PixelFormat::yuv420VideoRange, primariesOnly,
       Pictures::tags, true},
      {"BT.709 primaries only, 480 lines", 640, 480, PixelFormat::yuv420VideoRange, primariesOnly,
       Pictures::tags, true},
      {"BT.2020 primaries", 1920, 1080, PixelFormat::yuv420VideoRange, wideGamut, wideGamutAfter,
       false},
      {"BGRA tagged", 1920, 1080, PixelFormat::bgra, Pictures::tags, Pictures::tags, false},
      {"BGRA untagged", 640, 360, PixelFormat::bgra, none, ColourFix::rec601, false},
      {"odd size", 1921, 1081, PixelFormat::bgra, none, Pictures::tags, false},
      {"odd untagged SD", 719, 575, PixelFormat::yuv420VideoRange, none, ColourFix::rec601, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, so that the pool count is exactly 0 or 1.
    ColourFix fix;
    const PixelBuffer::Ref given = picture(c.width, c.height, c.format, c.tags);
    const PixelBuffer::Ref fixed = fix.rec709(given);
    ASSERT_TRUE(fixed);
    // The tags are written to the picture that was given, even when a converted one is returned.
    EXPECT_EQ(given->colourTags(), c.tagsAfter);
    EXPECT_EQ(fixed == given, c.passesThrough);
    EXPECT_EQ(fixed->format(), PixelFormat::yuv420VideoRange);
    EXPECT_EQ(fixed->width(), c.width);
    EXPECT_EQ(fixed->height(), c.height);
    EXPECT_TRUE(ColourFix::isRec709(*fixed));
    EXPECT_EQ(fix.poolsMade(), c.passesThrough ? 0 : 1);
  }
}

TEST(ColourFix, IsRec709OnlyWithAllThreeTags) {
  // Looks at the tags and not the pixel format, so BGRA passes here although rec709 would still
  // convert it.
  EXPECT_TRUE(ColourFix::isRec709(*picture(4, 4, PixelFormat::bgra, Pictures::tags)));
  ColourTags matrixOff = Pictures::tags;
  matrixOff.matrix = Platform::YCbCrMatrix::bt601;
  EXPECT_FALSE(ColourFix::isRec709(*picture(4, 4, PixelFormat::bgra, matrixOff)));
  ColourTags noTransfer = Pictures::tags;
  noTransfer.transferFunction.reset();
  EXPECT_FALSE(ColourFix::isRec709(*picture(4, 4, PixelFormat::bgra, noTransfer)));
  EXPECT_FALSE(ColourFix::isRec709(*picture(4, 4, PixelFormat::bgra)));
}

TEST(ColourFix, RemakesItsPoolAtEveryChangeOfSize) {
  ColourFix fix;
  const std::vector<std::pair<int, int>> sizes{{640, 360}, {640, 360}, {320, 180},
                                               {640, 360}, {320, 180}, {320, 180}};
  // One pool is held at a time. 640 × 360 makes the first and uses it again, 320 × 180 replaces
  // it, and going back to 640 × 360 makes a third, since the earlier one was not kept.
  const std::vector<int> poolsAfter{1, 1, 2, 3, 4, 4};
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const PixelBuffer::Ref fixed =
        fix.rec709(picture(sizes[i].first, sizes[i].second, PixelFormat::bgra));
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->width(), sizes[i].first);
    EXPECT_EQ(fix.poolsMade(), poolsAfter[i]) << i;
  }
  for (int i = 0; i < 3; ++i) {
    // A new height each time would make three more pools if these pictures were converted.
    fix.rec709(picture(1920, 1080 + i, PixelFormat::yuv420VideoRange, Pictures::tags));
  }
  EXPECT_EQ(fix.poolsMade(), 4) << "pictures that pass through make no pool";
}

TEST(ColourFix, KeepsAtMostItsPoolOfConvertedPicturesInUse) {
  ColourFix fix;
  std::vector<PixelBuffer::Ref> held;
  for (int i = 0; i < ColourFix::poolMinimum; ++i) {
    // Holding on to the results keeps their buffers in use, so the pool has none left after
    // poolMinimum pictures.
    held.push_back(fix.rec709(picture(64, 36, PixelFormat::bgra)));
    ASSERT_TRUE(held.back());
  }
  // With the pool used up the result is null; the pool does not grow. Letting go of one picture
  // frees a buffer for the next.
  EXPECT_FALSE(fix.rec709(picture(64, 36, PixelFormat::bgra)));
  held.pop_back();
  EXPECT_TRUE(fix.rec709(picture(64, 36, PixelFormat::bgra)));
}

TEST(ColourFix, APictureTooLargeToPoolGivesNone) {
  ColourFix fix;
  // Too wide, too high and null all give null, and none of them may leave the object unable to
  // convert the picture after.
  EXPECT_FALSE(fix.rec709(picture(8193, 16, PixelFormat::bgra)));
  EXPECT_FALSE(fix.rec709(picture(16, 9000, PixelFormat::bgra)));
  EXPECT_FALSE(fix.rec709(nullptr));
  EXPECT_TRUE(fix.rec709(picture(16, 16, PixelFormat::bgra))) << "the next picture is fine";
}

// A flat 10-bit picture of one Y'CbCr colour, in its high bits as 'x420' holds it.
PixelBuffer::Ref deepPicture(std::uint16_t y, std::uint16_t cb, std::uint16_t cr, ColourTags tags) {
  // Samples are 10 bits in the top of a 16-bit word, hence the shift by 6: black, 64, is stored as
  // 4096. Rows are found through bytesPerRow because they may be padded.
  PixelBuffer::Ref buffer = PixelBuffer::make(64, 36, PixelFormat::yuv420TenBitVideoRange);
  for (int index = 0; index < 2; ++index) {
    const auto& plane = buffer->plane(index);
    for (std::int64_t row = 0; row < plane.rows; ++row) {
      auto* words = reinterpret_cast<std::uint16_t*>(plane.data + row * plane.bytesPerRow);
      for (std::int64_t x = 0; x < plane.width; ++x) {
        if (index == 0) {
          words[x] = static_cast<std::uint16_t>(y << 6);
        } else {
          // The second plane holds Cb and Cr in turn, and its width counts pairs, so pair x sits
          // at words 2x and 2x + 1.
          words[2 * x] = static_cast<std::uint16_t>(cb << 6);
          words[2 * x + 1] = static_cast<std::uint16_t>(cr << 6);
        }
      }
    }
  }
  buffer->setColourTags(tags);
  return buffer;
}

int hdrNotices(const TestSupport::LogCapture& log) {
  int notices = 0;
  for (const Platform::LogRecord& record : log.records()) {
    if (record.message.find("HDR") != std::string::npos) ++notices;
  }
  return notices;
}

TEST(ColourFix, ToneMapsHdrPicturesAndKeepsTheirGreyGrey) {
  const TestSupport::LogCapture log;
  ColourFix fix;
  const ColourTags hlg{bt2020Primaries, Platform::TransferFunction::hlg,
                       Platform::YCbCrMatrix::bt2020};
  std::vector<int> lumas;
  // Black, HLG's SDR white (75 %) and its peak, all without colour.
  for (const std::uint16_t y : {64, 721, 940}) {
    // In 10 bits video range runs from 64 to 940, so 75 % is 64 + 0.75 × 876 = 721. Chroma of 512
    // is neutral.
    const PixelBuffer::Ref given = deepPicture(y, 512, 512, hlg);
    const PixelBuffer::Ref fixed = fix.rec709(given);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(given->colourTags(), hlg);
    EXPECT_EQ(fixed->format(), PixelFormat::yuv420VideoRange);
    EXPECT_TRUE(ColourFix::isRec709(*fixed));
    lumas.push_back(fixed->plane(0).data[0]);
    // Two bytes for each chroma pair of the first row; 128 is neutral, so any other value would be
    // a tint.
    for (std::int64_t x = 0; x < fixed->plane(1).width * 2; ++x) {
      EXPECT_EQ(fixed->plane(1).data[x], 128) << x;
    }
  }
  EXPECT_EQ(lumas[0], 16);
  EXPECT_GT(lumas[1], 150) << "SDR white stays bright";
  EXPECT_LT(lumas[1], 235) << "and below the peak";
  EXPECT_EQ(lumas[2], 235) << "the peak reaches SDR white";
  EXPECT_EQ(fix.poolsMade(), 1);
  // 8-bit HDR too, as a camera may give it: its middle grey comes out as the 10-bit one does.
  const PixelBuffer::Ref shallow = picture(64, 36, PixelFormat::yuv420VideoRange, hlg);
  // The 8-bit 128 is 128 × 4 = 512 in 10 bits, so both pictures show the same grey.
  const PixelBuffer::Ref deep = deepPicture(128 * 4, 512, 512, hlg);
  const PixelBuffer::Ref fromShallow = fix.rec709(shallow);
  const PixelBuffer::Ref fromDeep = fix.rec709(deep);
  ASSERT_TRUE(fromShallow);
  ASSERT_TRUE(fromDeep);
  EXPECT_EQ(fromShallow->plane(0).data[0], fromDeep->plane(0).data[0]);
  EXPECT_EQ(fromShallow->plane(1).data[0], 128);
  EXPECT_EQ(hdrNotices(log), 0);
}

TEST(ColourFix, TakesHdrPicturesOfUnbelievableColourAsSdrAndSaysSoOnce) {
  const TestSupport::LogCapture log;
  ColourFix fix;
  // PQ is an HDR curve, which contradicts BT.709 primaries and matrix.
  const ColourTags pqOfBt709{Platform::ColourPrimaries::bt709, Platform::TransferFunction::pq,
                             Platform::YCbCrMatrix::bt709};
  Platform::LightLevels tooBright;
  // PQ itself ends at 10,000 cd/m², so a content level of 50,000 cannot be true.
  tooBright.maxContentLight = 50000;
  const ColourTags pq{bt2020Primaries, Platform::TransferFunction::pq,
                      Platform::YCbCrMatrix::bt2020};
  for (int i = 0; i < 3; ++i) {
    const PixelBuffer::Ref contradictory =
        picture(64, 36, PixelFormat::yuv420VideoRange, pqOfBt709);
    const PixelBuffer::Ref fixed = fix.rec709(contradictory);
    ASSERT_TRUE(fixed);
    EXPECT_TRUE(ColourFix::isRec709(*fixed));
    EXPECT_NE(fixed, contradictory) << "converted by its matrix, as before";
    const PixelBuffer::Ref outOfRange = picture(64, 36, PixelFormat::yuv420VideoRange, pq);
    outOfRange->setLightLevels(tooBright);
    ASSERT_TRUE(fix.rec709(outOfRange));
  }
  // Six pictures with two different faults share a single notice.
  EXPECT_EQ(hdrNotices(log), 1);
  // A deep picture is only ever converted with its colour.
  EXPECT_FALSE(fix.rec709(deepPicture(500, 512, 512, pqOfBt709)));
  // The deep picture was refused with null, and that adds no notice either.
  EXPECT_EQ(hdrNotices(log), 1);
}

}  // namespace
