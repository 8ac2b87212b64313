#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "Platform/Draw/DrawContext.h"
#include "Platform/Draw/ImageFile.h"
#include "Platform/Draw/Path.h"
#include "Support/Documents/OutsizePictures.h"
#include "Support/HostileFileBounds.h"
#include "Support/TemporaryFolder.h"

namespace {

// A hundred bytes declaring 60000 × 60000 pixels, or 17000 × 17000 (which a loader left to go
// on allocates, and for PNG fills: over 1 GB), in every format whose loader honours a declared
// size. Each is refused from its header in its own process, within the bounds.
TEST(HostilePictures, OutsizeHeadersAreRefusedBeforeAnyDecoderAllocates) {
  const TestSupport::TemporaryFolder folder;
  for (const std::string& format : TestSupport::outsizePictureFormats()) {
    for (const std::uint32_t side : {60000u, 17000u}) {
      SCOPED_TRACE(format + " " + std::to_string(side));
      const auto file = folder / ("bomb." + format);
      std::ofstream(file, std::ios::binary) << TestSupport::outsizePicture(format, side, side);
      TestSupport::expectWithinHostileFileBounds([&] {
        const auto read = Platform::readImageFile(file, 3840);
        ASSERT_FALSE(read);
        // libtiff refuses the larger TIFF itself before it tells a size.
        EXPECT_THAT(read.error().sentence,
                    testing::AnyOf("bomb." + format + " declares a picture too large to read.",
                                   "bomb." + format + " is not a picture that can be read."));
      });
    }
  }
}

TEST(HostilePictures, TheHeaderAloneTellsFormatAndSize) {
  const TestSupport::TemporaryFolder folder;
  auto context = Platform::DrawContext::make(30, 20);
  Platform::Path whole;
  whole.addRect({0, 0, 30, 20});
  context->fill(whole, {1, 0, 0, 1});
  ASSERT_TRUE((*context->finishImage())->writePng(folder / "small.png"));
  const auto small = Platform::readImageFileHeader(folder / "small.png");
  ASSERT_TRUE(small) << small.error().sentence;
  EXPECT_EQ(small->format, "png");
  EXPECT_EQ(small->width, 30);
  EXPECT_EQ(small->height, 20);

  // An outsize header is told as it is, without a decoder's allocation.
  std::ofstream(folder / "bomb.jpg", std::ios::binary)
      << TestSupport::outsizePicture("jpeg", 60000, 40000);
  const auto outsize = Platform::readImageFileHeader(folder / "bomb.jpg");
  ASSERT_TRUE(outsize) << outsize.error().sentence;
  EXPECT_EQ(outsize->format, "jpeg");
  EXPECT_EQ(outsize->width, 60000);
  EXPECT_EQ(outsize->height, 40000);

  std::ofstream(folder / "words.txt") << "Welcome to church";
  const auto words = Platform::readImageFileHeader(folder / "words.txt");
  ASSERT_FALSE(words);
  EXPECT_EQ(words.error().sentence, "words.txt is not a picture that can be read.");
  EXPECT_FALSE(Platform::readImageFileHeader(folder / "absent.png"));
}

}  // namespace
