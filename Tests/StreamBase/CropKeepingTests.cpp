#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "StreamBase/Crop.h"

namespace {

using StreamBase::Crop;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct Sides {
  double left, top, right, bottom;
};

TEST(CropKeeping, KeepsTheRectangleWithinTheCropRule) {
  struct Case {
    double x, y, width, height;
    std::optional<Sides> crop;
  };
  const std::vector<Case> cases{
      {0, 0, 1, 1, std::nullopt},
      // Cuts this small are a drag that stopped just short of the edges.
      {0.0004, 0.0003, 0.9995, 0.9993, std::nullopt},
      {0.5, 0, 0.5, 1, Sides{0.5, 0, 0, 0}},
      // Too small a part gives up its right and bottom cuts to keep a tenth.
      {0.2, 0.2, 0.05, 0.05, Sides{0.2, 0.2, 0.7, 0.7}},
      {0.5, 0, 0.01, 1, Sides{0.5, 0, 0.4, 0}},
      // Left and top beyond 0.9 are held there rather than breaking the rule.
      {0.95, 0, 0.05, 1, Sides{0.9, 0, 0, 0}},
      {0, 0.99, 1, 0.5, Sides{0, 0.9, 0, 0}},
      {2, 3, 1, 1, Sides{0.9, 0.9, 0, 0}},
      {1e308, 1e308, 1e308, 1e308, Sides{0.9, 0.9, 0, 0}},
      // Beyond the top-left corner the part is cut at the picture's edge.
      {-0.5, -0.2, 1, 1, Sides{0, 0, 0.5, 0.2}},
      {-3, -3, 1, 1, Sides{0, 0, 0.9, 0.9}},
      // A negative size is the same rectangle measured from its other side.
      {0.6, 0, -0.2, 1, Sides{0.4, 0, 0.4, 0}},
      {nan, 0, 1, 1, std::nullopt},
      {0, nan, 0.5, 0.5, std::nullopt},
      {0.1, 0.1, nan, 0.5, std::nullopt},
      {0.1, 0.1, 0.5, -nan, std::nullopt},
      {infinity, 0, 0.5, 0.5, std::nullopt},
      {0, -infinity, 0.5, 0.5, std::nullopt},
      {0.2, 0, infinity, 1, std::nullopt},
      {0.2, 0, 0.5, -infinity, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.width << ", " << c.height);
    const std::optional<Crop> kept = Crop::keeping(c.x, c.y, c.width, c.height);
    ASSERT_EQ(kept.has_value(), c.crop.has_value());
    if (!kept || !c.crop) continue;
    EXPECT_NEAR(kept->left, c.crop->left, 1e-12);
    EXPECT_NEAR(kept->top, c.crop->top, 1e-12);
    EXPECT_NEAR(kept->right, c.crop->right, 1e-12);
    EXPECT_NEAR(kept->bottom, c.crop->bottom, 1e-12);
  }
}

// Any rectangle of numbers, near the picture or far from it, gives none or a crop that holds.
TEST(CropKeeping, AnyRectangleGivesACropThatHolds) {
  std::mt19937_64 random(89);
  const std::vector<double> odd{-0.0, 0.9, 0.9000000001, 1, 1e-300, -1e-300, 1e300, -1e300};
  std::uniform_real_distribution<double> near(-2, 3);
  std::uniform_int_distribution<std::size_t> pick(0, odd.size() + 3);
  const auto value = [&] {
    const std::size_t which = pick(random);
    return which < odd.size() ? odd[which] : near(random);
  };
  for (int round = 0; round < 20000; ++round) {
    const double x = value(), y = value(), width = value(), height = value();
    const std::optional<Crop> kept = Crop::keeping(x, y, width, height);
    if (kept) {
      ASSERT_TRUE(Crop::holds(kept->left, kept->top, kept->right, kept->bottom))
          << x << ", " << y << ", " << width << ", " << height;
    }
  }
}

}  // namespace
