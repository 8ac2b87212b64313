#include "InputKit/Contract/ColourFix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "InputKit/Contract/Pictures.h"

namespace {

using InputKit::ColourFix;
using InputKit::Pictures;
using Platform::ColourTags;
using Platform::PixelBuffer;
using Platform::PixelFormat;

constexpr auto bt2020Primaries = static_cast<Platform::ColourPrimaries>(9);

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
  bool passesThrough;
};

TEST(ColourFix, TagsWhatIsMissingAndConvertsWhatIsNotBt709) {
  ColourTags primariesOnly;
  primariesOnly.primaries = Platform::ColourPrimaries::bt709;
  ColourTags wideGamut;
  wideGamut.primaries = bt2020Primaries;
  ColourTags wideGamutAfter = Pictures::tags;
  wideGamutAfter.primaries = bt2020Primaries;
  const ColourTags none;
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
    ColourFix fix;
    const PixelBuffer::Ref given = picture(c.width, c.height, c.format, c.tags);
    const PixelBuffer::Ref fixed = fix.rec709(given);
    ASSERT_TRUE(fixed);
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
  const std::vector<int> poolsAfter{1, 1, 2, 3, 4, 4};
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const PixelBuffer::Ref fixed =
        fix.rec709(picture(sizes[i].first, sizes[i].second, PixelFormat::bgra));
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->width(), sizes[i].first);
    EXPECT_EQ(fix.poolsMade(), poolsAfter[i]) << i;
  }
  for (int i = 0; i < 3; ++i) {
    fix.rec709(picture(1920, 1080 + i, PixelFormat::yuv420VideoRange, Pictures::tags));
  }
  EXPECT_EQ(fix.poolsMade(), 4) << "pictures that pass through make no pool";
}

TEST(ColourFix, KeepsAtMostItsPoolOfConvertedPicturesInUse) {
  ColourFix fix;
  std::vector<PixelBuffer::Ref> held;
  for (int i = 0; i < ColourFix::poolMinimum; ++i) {
    held.push_back(fix.rec709(picture(64, 36, PixelFormat::bgra)));
    ASSERT_TRUE(held.back());
  }
  EXPECT_FALSE(fix.rec709(picture(64, 36, PixelFormat::bgra)));
  held.pop_back();
  EXPECT_TRUE(fix.rec709(picture(64, 36, PixelFormat::bgra)));
}

TEST(ColourFix, APictureTooLargeToPoolGivesNone) {
  ColourFix fix;
  EXPECT_FALSE(fix.rec709(picture(8193, 16, PixelFormat::bgra)));
  EXPECT_FALSE(fix.rec709(picture(16, 9000, PixelFormat::bgra)));
  EXPECT_FALSE(fix.rec709(nullptr));
  EXPECT_TRUE(fix.rec709(picture(16, 16, PixelFormat::bgra))) << "the next picture is fine";
}

}  // namespace
