#include "Platform/Files/Url.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(Url, EqualsByItsText) {
  const Platform::Url picture("file:///home/anna/Pictures/Welcome%20Slide.png");
  EXPECT_EQ(picture, Platform::Url("file:///home/anna/Pictures/Welcome%20Slide.png"));
  EXPECT_EQ(std::hash<Platform::Url>{}(picture),
            std::hash<Platform::Url>{}(Platform::Url(picture.absoluteString)));
  EXPECT_NE(picture, Platform::Url("file:///home/anna/Pictures/welcome%20slide.png"));
  EXPECT_NE(picture, Platform::Url("file:///home/anna/Pictures/Welcome Slide.png"));
}

}  // namespace
