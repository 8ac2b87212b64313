#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/MarkStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Pieces/Destinations/DestinationIcon.h"
#include "QovVovividir/Pieces/Destinations/PlatformMark.h"
#include "QovVovividir/Support/Pictures.h"

namespace {

using KitTests::describe;
using KitTests::near;
using KitTests::sample;
using QovVovividir::DestinationIcon;
using QovVovividir::PlatformMark;
using Kind = Studio::SavedDestination::Kind;
using Light = Studio::DestinationStatus::Light;
namespace Theme = QovVovividir::Theme;

const QColor youTubeRed(255, 0, 0);
const QColor facebookBlue(24, 119, 242);

// The mark painted alone over the canvas colour in a square of the given side.
QImage drawn(Kind kind, int side) {
  QImage picture(side, side, QImage::Format_RGB32);
  picture.fill(Theme::canvas());
  QPainter painter(&picture);
  QovVovividir::paintPlatformMark(painter, QRectF(0, 0, side, side), kind);
  return picture;
}

int distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

bool whiteish(const QColor& colour) {
  return colour.red() > 200 && colour.green() > 200 && colour.blue() > 200;
}

// The first and last columns of a row, and rows of a column, where the test holds.
template <class Test>
std::pair<int, int> spanInRow(const QImage& picture, int y, Test test) {
  int first = -1, last = -1;
  for (int x = 0; x < picture.width(); ++x) {
    if (!test(picture.pixelColor(x, y))) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

template <class Test>
std::pair<int, int> spanInColumn(const QImage& picture, int x, Test test) {
  int first = -1, last = -1;
  for (int y = 0; y < picture.height(); ++y) {
    if (!test(picture.pixelColor(x, y))) continue;
    if (first < 0) first = y;
    last = y;
  }
  return {first, last};
}

// Every length of the marks is a share of the side: the proportions hold at the icon's 18, the
// tiles' 36 and a large size alike. The white's coverage (green over pure red) measures the
// triangle to a fraction of a pixel: a play shape 0.28 s wide and 0.3 s high, whose centroid
// lies a third of its width into a frame shifted 0.03 s right of the middle.
TEST(PlatformMark, YouTubeIsARedBodyWithItsTriangleRightOfCentreAtEverySize) {
  for (const int side : {18, 36, 200}) {
    const QImage picture = drawn(Kind::youTube, side);
    const double s = side;
    const auto isRed = [](const QColor& c) { return c.rgb() == youTubeRed.rgb(); };
    const auto body = spanInColumn(picture, static_cast<int>(0.3 * s), isRed);
    EXPECT_NEAR(body.second - body.first + 1, 0.7 * s, 1.5) << side;
    EXPECT_NEAR((body.first + body.second + 1) / 2.0, s / 2, 0.5) << side;
    const auto width = spanInRow(picture, side / 2, [](const QColor& c) { return c.red() > 200; });
    EXPECT_EQ(width.second - width.first + 1, side) << "the body is as wide as the mark";

    double area = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const QColor colour = picture.pixelColor(x, y);
        if (colour.red() < 250) continue;  // the body's edge over the canvas
        const double coverage = colour.greenF();
        area += coverage;
        sumX += coverage * (x + 0.5);
        sumY += coverage * (y + 0.5);
      }
    }
    ASSERT_GT(area, 0) << side;
    EXPECT_NEAR(area, 0.5 * 0.28 * s * 0.3 * s, 0.03 * area) << side;
    EXPECT_NEAR(sumX / area, (0.5 - 0.14 + 0.03 + 0.28 / 3) * s, 0.15) << side;
    EXPECT_GT(sumX / area, (0.5 - 0.14 + 0.28 / 3) * s + 0.01 * s) << "shifted right at " << side;
    EXPECT_NEAR(sumY / area, 0.5 * s, 0.15) << "not shifted vertically at " << side;
  }
}

// The letter's stem runs into the circle's bottom edge, which cuts it off: white reaches the
// edge there, and nothing of the letter is outside the circle.
TEST(PlatformMark, FacebookIsTheLetterCutByTheBlueCircle) {
  for (const int side : {36, 200}) {
    const QImage picture = drawn(Kind::facebook, side);
    const double r = side / 2.0;
    int whiteInside = 0, whiteOutside = 0, whiteOnTheEdgeBelow = 0;
    double sumX = 0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        if (!whiteish(picture.pixelColor(x, y))) continue;
        const double fromCentre = std::hypot(x + 0.5 - r, y + 0.5 - r);
        ++(fromCentre > r + 0.5 ? whiteOutside : whiteInside);
        if (y > r && fromCentre > r - 2) ++whiteOnTheEdgeBelow;
        sumX += x + 0.5;
      }
    }
    EXPECT_GT(whiteInside, side * side / 20) << side;
    EXPECT_EQ(whiteOutside, 0) << side;
    EXPECT_GT(whiteOnTheEdgeBelow, 0) << "the circle cuts the stem at " << side;
    EXPECT_GT(sumX / whiteInside, r) << "the letter sits right of the middle at " << side;
    EXPECT_EQ(picture.pixelColor(side / 2, side / 10).rgb(), facebookBlue.rgb()) << side;
    EXPECT_EQ(picture.pixelColor(0, 0).rgb(), Theme::canvas().rgb()) << "outside the circle";
  }
}

TEST(PlatformMark, OtherServerIsTheServerSymbolInTheTextColourWithinThreeQuarters) {
  const int side = 200;
  const QImage picture = drawn(Kind::custom, side);
  int inText = 0, outside = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const QColor colour = picture.pixelColor(x, y);
      if (colour.rgb() == Theme::canvas().rgb()) continue;
      const bool within = std::abs(x + 0.5 - side / 2.0) <= 0.375 * side + 1 &&
                          std::abs(y + 0.5 - side / 2.0) <= 0.375 * side + 1;
      outside += within ? 0 : 1;
      inText += near(colour, Theme::text()) ? 1 : 0;
    }
  }
  EXPECT_GT(inText, 1000) << "the symbol is drawn in the text colour";
  EXPECT_EQ(outside, 0);
}

TEST(PlatformMark, WidgetsAtTheIconAndTileSizes) {
  KitTests::Stage stage;
  std::vector<PlatformMark*> marks;
  for (const double size : {18.0, 36.0}) {
    for (const Kind kind : Studio::SavedDestination::allKinds) {
      marks.push_back(stage.add(new PlatformMark(kind, size)));
    }
  }
  stage.present();
  const QImage picture = MarkTests::grab(stage, "marks-18-and-36");
  for (auto* mark : marks) {
    EXPECT_TRUE(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(mark->width(), mark->height());
  }
  EXPECT_EQ(marks[0]->size(), QSize(18, 18));
  EXPECT_EQ(marks[3]->size(), QSize(36, 36));
  for (auto* youTube : {marks[0], marks[3]}) {
    const int s = youTube->width();
    EXPECT_EQ(sample(picture, *youTube, {s / 8, s / 2}).rgb(), youTubeRed.rgb())
        << describe(sample(picture, *youTube, {s / 8, s / 2}));
  }
  for (auto* facebook : {marks[1], marks[4]}) {
    const int s = facebook->width();
    EXPECT_TRUE(near(sample(picture, *facebook, {s / 2, s / 10}), facebookBlue));
  }
}

// Each light's colour sits at the bottom-right corner, ringed in the canvas colour; without a
// light the corner shows what is under the icon.
TEST(DestinationIcon, ShowsEachLightsColourAtTheBottomRight) {
  const std::pair<std::optional<Light>, const char*> cases[] = {
      {Light::sending, "icons-sending"},       {Light::reconnecting, "icons-reconnecting"},
      {Light::failed, "icons-failed"},         {Light::ready, "icons-ready"},
      {std::nullopt, "icons-without-a-light"},
  };
  for (const auto& [light, state] : cases) {
    KitTests::Stage stage;
    std::vector<DestinationIcon*> icons;
    for (const Kind kind : Studio::SavedDestination::allKinds) {
      icons.push_back(stage.add(new DestinationIcon(kind, light)));
    }
    stage.present();
    const QImage picture = MarkTests::grab(stage, state);
    for (auto* icon : icons) {
      EXPECT_EQ(icon->size(), QSize(28, 28));
      const QColor dot = sample(picture, *icon, {24, 24});
      const QColor ring = sample(picture, *icon, {24, 20});
      if (light) {
        const QColor wanted = QovVovividir::destinationLightColour(*light);
        EXPECT_TRUE(near(dot, wanted)) << state << ": " << describe(dot);
        EXPECT_LT(distance(ring, Theme::canvas()), distance(ring, wanted) / 4)
            << "the canvas ring at " << state << ": " << describe(ring);
      } else {
        EXPECT_EQ(dot.rgb(), Theme::canvas().rgb()) << describe(dot);
      }
    }
  }
}

TEST(DestinationIcon, LightColoursFollowTheStreamsState) {
  EXPECT_EQ(QovVovividir::destinationLightColour(Light::sending), Theme::green());
  EXPECT_EQ(QovVovividir::destinationLightColour(Light::reconnecting), Theme::amber());
  EXPECT_EQ(QovVovividir::destinationLightColour(Light::failed), Theme::red());
  EXPECT_EQ(QovVovividir::destinationLightColour(Light::ready), Theme::tertiaryText());
}

// Rows of destinations with and without a light put their names in one column, and the mark is
// drawn in the same place either way.
TEST(DestinationIcon, RowsWithAndWithoutALightLineUp) {
  QWidget column;
  auto* layout = new QVBoxLayout(&column);
  std::vector<QLabel*> names;
  std::vector<DestinationIcon*> icons;
  for (const auto light : {std::optional<Light>(Light::sending), std::optional<Light>()}) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    icons.push_back(new DestinationIcon(Kind::youTube, light));
    names.push_back(new QLabel("Sunday"));
    line->addWidget(icons.back());
    line->addWidget(names.back(), 1);
    layout->addWidget(row);
  }
  column.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&column));
  EXPECT_EQ(names[0]->mapTo(&column, QPoint()).x(), names[1]->mapTo(&column, QPoint()).x());
  const QImage lit = ViewTests::drawnAlone(*icons[0]);
  const QImage plain = ViewTests::drawnAlone(*icons[1]);
  for (int y = 0; y < 28; ++y) {
    for (int x = 0; x < 28; ++x) {
      if (x >= 20 && y >= 20) continue;
      ASSERT_EQ(lit.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
    }
  }
  icons[1]->setLight(Light::failed);
  EXPECT_EQ(icons[1]->light(), Light::failed);
  EXPECT_EQ(icons[1]->size(), QSize(28, 28));
}

}  // namespace
