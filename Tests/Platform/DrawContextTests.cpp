/*
 * Draws with good and with broken transforms and checks what finishing the context gives. The
 * results of the drawing calls are not looked at: an error met on the way is kept in the context
 * and comes out of finishImage.
 */
#include "Platform/Draw/DrawContext.h"

#include <gtest/gtest.h>

#include <system_error>

namespace {

using Platform::DrawContext;

Platform::Path square() {
  Platform::Path path;
  path.addRect({0, 0, 4, 4});
  return path;
}

TEST(DrawContext, ADrawingThatWentWrongIsAFailureNotAPicture) {
  auto good = DrawContext::make(8, 8);
  good->fill(square(), {1, 1, 1, 1});
  const auto picture = good->finishImage();
  ASSERT_TRUE(picture.has_value());
  // Pixel (1, 1) lies inside the 4 by 4 square, so the opaque fill gives it full alpha.
  EXPECT_EQ((*picture)->pixel(1, 1).alpha, 255);

  // A transform that cannot be inverted stops Cairo drawing into the context, or into the
  // shadow layer it was set in.
  auto singular = DrawContext::make(8, 8);
  singular->fill(square(), {1, 1, 1, 1});
  singular->scale(0, 0);
  singular->fill(square(), {1, 1, 1, 1});
  const auto failed = singular->finishImage();
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().code, std::make_error_code(std::errc::invalid_argument));
  EXPECT_EQ(failed.error().sentence,
            "The picture could not be drawn: invalid matrix (not invertible).");

  auto inLayer = DrawContext::make(8, 8);
  inLayer->beginShadowLayer({0, 0, 8, 8}, 2, {0, 0, 0, 1});
  // One zero factor is enough: the determinant is 0 × 1 = 0. The fill after the layer has ended
  // must not hide the error.
  inLayer->scale(0, 1);
  inLayer->endShadowLayer();
  inLayer->fill(square(), {1, 1, 1, 1});
  EXPECT_FALSE(inLayer->finishImage().has_value());
}

}  // namespace
