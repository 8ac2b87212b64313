#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "Platform/Draw/TextLine.h"
#include "Platform/Files/ReadFile.h"

namespace {

// Every face is dropped before the program ends; the leak checker, which this program runs
// without the allowance for fontconfig the other text tests need, then finds anything a face
// left behind. Without the leak checker the faces are still loaded, used and dropped.
TEST(FaceRelease, FacesLoadedUsedAndDroppedLeaveNothingOfTheirOwnBehind) {
  const auto bytes = Platform::readWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(bytes);
  const std::span face(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  for (int load = 0; load < 3; ++load) {
    const auto loaded = Platform::FontFace::fromData(face);
    ASSERT_NE(loaded, nullptr);
    EXPECT_GT(Platform::TextLine(Platform::Font{loaded, 400, 30}, "Welcome").width(), 0);
  }
}

}  // namespace
