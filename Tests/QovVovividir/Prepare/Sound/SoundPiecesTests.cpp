// The mixer's pure rules and its painted meter and fader, alone: the decibel words, the three
// level mappings, the delay rounding, the clap countdown, the meter's scale and clip lamp, and
// the fader's pointer, drawing and accessible face.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/SoundScale.h"
#include "QovVovividir/Prepare/Sound/ClapSheet.h"
#include "QovVovividir/Prepare/Sound/SoundDelayRow.h"
#include "QovVovividir/Prepare/Sound/SoundFader.h"
#include "QovVovividir/Prepare/Sound/SoundMeter.h"
#include "QovVovividir/Prepare/Sound/SoundPage.h"
#include "QovVovividir/Prepare/Sound/SoundStrip.h"

namespace {

namespace SoundScale = QovVovividir::SoundScale;
namespace Theme = QovVovividir::Theme;
using QovVovividir::ClapSheet;
using QovVovividir::SoundDelayRow;
using QovVovividir::SoundFader;
using QovVovividir::SoundMeter;
using QovVovividir::SoundPage;
using QovVovividir::SoundStrip;
using Kind = Studio::SavedInput::Kind;

// Any ordering comparison with not-a-number is false, so a plain range check can let it through.
// The tables below feed it to each rule to pin down what it turns into.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The words are 20 * log10(level), rounded: 1.1 is 0.83 dB and reads "+1", while 1.05 is 0.42 dB
// and reads "0" without a sign. A level that is 0, negative or not a number has no decibels and
// reads "Off".
TEST(SoundPieces, AVolumeReadsInWholeDecibelsWithAPlusFromOneUp) {
  const struct {
    double level;
    bool on;
    const char* words;
  } cases[] = {
      {1, true, "0"},      {0.5, true, "-6"},   {2, true, "+6"},      {1.1, true, "+1"},
      {1.05, true, "0"},   {0.001, true, "-60"}, {0, true, "Off"},    {-1, true, "Off"},
      {nan, true, "Off"},  {1, false, "Off"},   {2, false, "Off"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SoundScale::words(c.level, c.on).toStdString(), c.words) << c.level << " " << c.on;
  }
}

TEST(SoundPieces, TheFaderSpansMinusSixtyToPlusSixAndTheMeterMinusSixtyToZero) {
  // The position is (dB + 60) / 66, held within 0 and 1: 0.5 is -6.02 dB, so 53.98 / 66 = 0.8179.
  // An infinite level sits at the top, but not-a-number at the bottom.
  const struct {
    double level;
    double position;
  } faders[] = {{1, 60.0 / 66}, {2, 1}, {1e300, 1}, {0.5, 0.8179}, {0.001, 0},
                {0, 0},         {-1, 0}, {nan, 0},   {inf, 1}};
  for (const auto& c : faders) EXPECT_NEAR(SoundScale::position(c.level), c.position, 1e-4) << c.level;

  // This is the way back, from position to level, and it is not exact at the ends. Positions up to
  // 0.001 give a true 0, while 0.0011 is -59.93 dB, a level of 0.0010084. A stored 2 shows at
  // position 1, which gives back only 1.9953.
  const struct {
    double position;
    double level;
  } gains[] = {{1, std::pow(10.0, 6.0 / 20)}, {60.0 / 66, 1}, {0.001, 0}, {0.0011, 0.0010084},
               {0, 0},                        {-3, 0},        {nan, 0},   {7, std::pow(10.0, 0.3)}};
  for (const auto& c : gains) EXPECT_NEAR(SoundScale::level(c.position), c.level, 1e-5) << c.position;

  // The meter has no room above 0 dB, so it divides by 60: 0.5 gives 53.98 / 60 = 0.8997. Unlike
  // the fader, it shows an infinite reading as empty, the same as no reading at all.
  const struct {
    std::optional<float> reading;
    double fraction;
  } meters[] = {{1.0f, 1},
                {2.0f, 1},
                {0.5f, 0.8997},
                {0.001f, 0},
                {std::nullopt, 0},
                {-0.5f, 0},
                {std::numeric_limits<float>::quiet_NaN(), 0},
                {std::numeric_limits<float>::infinity(), 0}};
  for (const auto& c : meters) {
    // The -9 only labels the missing reading in a failure message; no other row uses it.
    EXPECT_NEAR(SoundScale::meterFraction(c.reading), c.fraction, 1e-4) << c.reading.value_or(-9);
  }
}

TEST(SoundPieces, ADelayMovesInTenMillisecondStepsRoundedAwayFromZero) {
  // Tenths are rounded with halves going outwards: 5 / 10 = 0.5 becomes 1, so 10 ms, and -5
  // becomes -10 in the same way, which keeps early and late delays symmetrical.
  const struct {
    double value;
    int delay;
  } cases[] = {{5, 10}, {-5, -10}, {4, 0}, {994, 990}, {995, 1000}, {-200, -200}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(SoundDelayRow::roundedDelay(c.value), c.delay) << c.value;
  EXPECT_EQ(SoundDelayRow::words(0), "No delay");
  EXPECT_EQ(SoundDelayRow::words(-40), "-40 ms");
  EXPECT_EQ(SoundDelayRow::words(120), "120 ms");
}

TEST(SoundPieces, TheClapCountdownRoundsUpAndStopsAtZero) {
  // The seconds left are 12 less the time elapsed, rounded up: 0.4 leaves 11.6 and shows 12, and
  // 11.9 leaves 0.1 and still shows 1. So 0 appears only when the time is really over.
  const struct {
    double elapsed;
    int left;
  } cases[] = {{0, 12}, {0.4, 12}, {1, 11}, {1.01, 11}, {11.9, 1}, {12, 0}, {30, 0}, {nan, 0}};
  for (const auto& c : cases) EXPECT_EQ(ClapSheet::secondsLeft(c.elapsed), c.left) << c.elapsed;
}

TEST(SoundPieces, OnlySourcesThatCanBringSoundHaveStripsAndEachKindIsNamed) {
  // Kinds without a strip fall back to the sound device's words, so the words alone do not tell
  // whether a source is listed; bringsSound decides that.
  const struct {
    Kind kind;
    bool listed;
    const char* words;
  } cases[] = {{Kind::sound, true, "Sound device"},
               {Kind::file, true, "A video's own sound"},
               {Kind::webPage, true, "A web page's sound"},
               {Kind::ndi, true, "Sound from the network"},
               {Kind::appSound, true, "App sound"},
               {Kind::camera, false, "Sound device"},
               {Kind::image, false, "Sound device"},
               {Kind::pages, false, "Sound device"},
               {Kind::screen, false, "Sound device"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SoundPage::bringsSound(c.kind), c.listed) << c.words;
    EXPECT_EQ(SoundStrip::kindWords(c.kind).toStdString(), c.words);
  }
  EXPECT_EQ(SoundPage::silenceWords(20), "Warn after 20 seconds");
}

TEST(SoundPieces, AnAccessibilityStepMovesTheFaderAndStaysWithinItsTravel) {
  // At the top a step up keeps +6 dB; from 0.051 or less a step down stores silence.
  EXPECT_EQ(SoundScale::words(SoundScale::level(SoundStrip::steppedPosition(2, 1)), true), "+6");
  // The stepping takes a level but moves in fader positions: 0.051 less a step of 0.05 is 0.001,
  // which the level mapping turns into 0.
  EXPECT_EQ(SoundScale::level(SoundStrip::steppedPosition(SoundScale::level(0.051), -1)), 0);
  EXPECT_EQ(SoundScale::level(SoundStrip::steppedPosition(0, -1)), 0);
  EXPECT_NEAR(SoundStrip::steppedPosition(1, 1), 60.0 / 66 + 0.05, 1e-9);
  // A level that is not a number counts as the bottom, so the first step up lands on 0.05 like a
  // step from silence.
  EXPECT_NEAR(SoundStrip::steppedPosition(nan, 1), 0.05, 1e-9);
}

TEST(SoundPieces, TheMeterScaleHasSixLabelsUpTo300PointsAndElevenAbove) {
  // Labels stand 12 dB apart up to and including a height of 300, and 6 dB apart from 301 on.
  EXPECT_EQ(SoundMeter::marks(300), (std::vector<int>{0, 12, 24, 36, 48, 60}));
  EXPECT_EQ(SoundMeter::marks(301), (std::vector<int>{0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
  // A label's centre is its share of the height, 30 / 60 * 300 = 150, but is kept 5 away from
  // either edge so that the end labels are not cut off.
  EXPECT_EQ(SoundMeter::markCentre(0, 300), 5) << "the first label stays inside";
  EXPECT_EQ(SoundMeter::markCentre(60, 300), 295) << "and the last";
  EXPECT_EQ(SoundMeter::markCentre(30, 300), 150);
  // The lamp goes by the bar's fraction, not by the level: 0.995 of a 60 dB scale is -0.3 dB, so
  // it lights just before full scale.
  EXPECT_FALSE(SoundMeter::clips(0.994));
  EXPECT_TRUE(SoundMeter::clips(0.995));
  EXPECT_FALSE(SoundMeter::clips(nan));
  EXPECT_TRUE(SoundMeter::clips(inf));
}

TEST(SoundPieces, AMeterLightsItsBarFromTheBottomAndItsLampAtClipping) {
  KitTests::Stage stage;
  auto* half = stage.add(new SoundMeter);
  auto* full = stage.add(new SoundMeter);
  auto* broken = stage.add(new SoundMeter);
  for (SoundMeter* meter : {half, full, broken}) meter->setFixedHeight(200);
  half->setFraction(0.5);
  full->setFraction(1.0);
  broken->setFraction(nan);
  stage.present();
  const QImage picture = stage.grab("sound-meters-half-full-nan");
  // The bar is the meter's last 10 pt: x 32 … 42 of a 44 pt meter.
  const double body = SoundMeter::bodyHeight(200);
  // The middle of the bar's 10 pt, so that a sample does not catch its edges.
  const int bar = 37;
  // Heights are given from the bottom, as the bar fills, and turned into y, which counts downwards
  // from the top of the 200 high meter.
  const auto at = [&](SoundMeter* meter, double fromBottom) {
    return KitTests::sample(picture, *meter, QPoint(bar, static_cast<int>(200 - fromBottom)));
  };
  EXPECT_TRUE(KitTests::near(at(half, 0.25 * body), Theme::green())) << KitTests::describe(at(half, 0.25 * body));
  EXPECT_TRUE(KitTests::near(at(half, 0.75 * body), Theme::control()));
  // The colour depends on the height along the bar: 0.9 is -6 dB and falls in the amber part, 0.98
  // is -1.2 dB and falls in the red.
  EXPECT_TRUE(KitTests::near(at(full, 0.9 * body), Theme::amber()));
  EXPECT_TRUE(KitTests::near(at(full, 0.98 * body), Theme::red()));
  EXPECT_TRUE(KitTests::near(at(broken, 0.25 * body), Theme::control())) << "not a number: empty";
  EXPECT_TRUE(SoundMeter::clips(full->fraction()));
}

TEST(SoundPieces, APressOnTheFaderSetsThePositionUnderThePointer) {
  // The position is 1 - (y - 6) / (height - 12), held within 0 and 1: at y = 80 in a height of 160
  // that is 1 - 74 / 148 = 0.5.
  EXPECT_DOUBLE_EQ(SoundFader::positionAt(6, 160), 1);
  EXPECT_DOUBLE_EQ(SoundFader::positionAt(80, 160), 0.5);
  EXPECT_DOUBLE_EQ(SoundFader::positionAt(154, 160), 0);
  EXPECT_DOUBLE_EQ(SoundFader::positionAt(-20, 160), 1);
  EXPECT_DOUBLE_EQ(SoundFader::positionAt(400, 160), 0);
  // No more than 13 pt high: divided by 1, not by the height less the knob.
  EXPECT_DOUBLE_EQ(SoundFader::positionAt(6.5, 13), 0.5);
  // With no height the divisor would be -12 and turn the fader upside down; with 1 in its place
  // the result is 1 - 0.5 / 1 = 0.5.
  EXPECT_DOUBLE_EQ(SoundFader::positionAt(6.5, 0), 0.5);
  EXPECT_DOUBLE_EQ(SoundFader::knobTop(1, 160), 0);
  // The knob is 12 high, so its top edge can go no lower than 160 - 12 = 148. A position that is
  // not a number is drawn there too.
  EXPECT_DOUBLE_EQ(SoundFader::knobTop(0, 160), 148);
  EXPECT_DOUBLE_EQ(SoundFader::knobTop(nan, 160), 148);

  KitTests::Stage stage;
  std::vector<double> set;
  auto* fader = stage.add(new SoundFader(0.5, [&](double at) { set.push_back(at); },
                                         {QStringLiteral("Volume"), {}, {}}));
  fader->setFixedHeight(160);
  stage.present();
  // The three points are the top, middle and bottom of the knob's travel. One value per click
  // shows that the press sets and the release adds nothing.
  for (const int y : {6, 80, 154}) QTest::mouseClick(fader, Qt::LeftButton, {}, QPoint(14, y));
  EXPECT_EQ(set, (std::vector<double>{1, 0.5, 0}));
  set.clear();
  QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(14, 154));
  // The drag is built by hand to carry what Qt reports for a move with a button held: no button as
  // the cause, the left one among those still down.
  QMouseEvent drag(QEvent::MouseMove, QPointF(14, 6), fader->mapToGlobal(QPointF(14, 6)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(fader, &drag);
  QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(14, 6));
  EXPECT_EQ(set, (std::vector<double>{0, 1})) << "every move while pressed sets; the release not";
  stage.grab("sound-fader-half");
}

TEST(SoundPieces, TheFaderSpeaksAsItsOwnerSaysAndStepsOnlyWhenGivenTheSteps) {
  KitTests::Stage stage;
  std::vector<int> steps;
  // The spoken value comes from the owner's function and not from the position: 0.5 of the travel
  // would be -27 dB, yet "-6" is what must be heard. The empty second argument shows that the
  // steps go to their own function.
  auto* source = stage.add(new SoundFader(
      0.5, {}, {QStringLiteral("Volume"), [] { return QStringLiteral("-6"); },
                [&](int step) { steps.push_back(step); }}));
  auto* master = stage.add(new SoundFader(
      0.5, {}, {QStringLiteral("Master volume"), [] { return QStringLiteral("0"); }, {}}));
  stage.present();
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(source);
  ASSERT_NE(spoken, nullptr);
  EXPECT_EQ(spoken->role(), QAccessible::Slider);
  EXPECT_EQ(spoken->text(QAccessible::Name), "Volume");
  EXPECT_EQ(spoken->text(QAccessible::Value), "-6");
  QAccessibleActionInterface* actions = spoken->actionInterface();
  ASSERT_NE(actions, nullptr);
  actions->doAction(QAccessibleActionInterface::increaseAction());
  actions->doAction(QAccessibleActionInterface::decreaseAction());
  EXPECT_EQ(steps, (std::vector<int>{1, -1}));

  QAccessibleInterface* masterSpoken = QAccessible::queryAccessibleInterface(master);
  EXPECT_EQ(masterSpoken->text(QAccessible::Name), "Master volume");
  // Without a step function no actions are offered, so assistive technology is not given steps
  // that would do nothing.
  EXPECT_TRUE(masterSpoken->actionInterface()->actionNames().isEmpty());
}

}  // namespace
