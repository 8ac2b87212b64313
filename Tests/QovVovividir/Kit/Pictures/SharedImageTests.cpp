#include "QovVovividir/Kit/Pictures/SharedImage.h"

#include <gtest/gtest.h>

#include <cairo/cairo.h>

namespace {

using QovVovividir::sharedImage;

Platform::Image::Ref picture(int width, int height) {
  return Platform::Image::adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

// The wrapped image holds the picture for as long as any copy of it lives, and lets it go after.
TEST(SharedImage, HoldsThePictureWhileAnyCopyLives) {
  const Platform::Image::Ref held = picture(4, 2);
  {
    QImage wrapped = sharedImage(held);
    ASSERT_FALSE(wrapped.isNull());
    EXPECT_EQ(wrapped.size(), QSize(4, 2));
    EXPECT_EQ(wrapped.constBits(), held->data()) << "no copy of the pixels";
    EXPECT_EQ(held.use_count(), 2);
  }
  EXPECT_EQ(held.use_count(), 1);
}

// A picture of no pixels gives the null image and keeps no hold on it: Qt never releases one.
TEST(SharedImage, APictureOfNoPixelsIsTheNullImage) {
  for (const QSize size : {QSize(0, 0), QSize(0, 5), QSize(5, 0)}) {
    const Platform::Image::Ref empty = picture(size.width(), size.height());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(sharedImage(empty).isNull()) << size.width() << "x" << size.height();
    EXPECT_EQ(empty.use_count(), 1) << size.width() << "x" << size.height();
  }
  EXPECT_TRUE(sharedImage(nullptr).isNull());
}

}  // namespace
