// The clap wizard measuring for real: three claps played in real time into the studio's real
// sound engine and cameras, heard and seen by the real clap check, the result the operator
// reads, and Apply setting the delay the wizard proposes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Time/HostClock.h"
#include "QovVovividir/Prepare/Sound/ClapSheetFixture.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace {

using namespace ClapSheetFixtures;

// Seconds after the start of playing at which the three claps come.
constexpr double clapsAt[] = {1.5, 2.5, 3.5};
constexpr double playedSeconds = 5;

class ClapMeasureTest : public ClapSheetTest {
 protected:
  // The newest scripted input the studio made for the source.
  std::shared_ptr<EngineFixtures::ScriptedInput> input(const char* id) const {
    for (auto each = maker->made.rbegin(); each != maker->made.rend(); ++each) {
      if ((*each)->key().id == SourceID(id)) return *each;
    }
    return nullptr;
  }

  // Plays claps in real time as a sound desk and a camera would send them, both stamped on the
  // host clock: into the desk's ring a quiet tone with a sharp click at each clap, `shiftMs`
  // after the clap (negative: before it; none: no clicks), and from the front camera a dark
  // picture, 30 a second, that flashes white for one picture at each clap. The studio's clock
  // and Qt's events go on with it.
  void playClaps(std::optional<double> shiftMs) {
    const auto desk = input("mic");
    const auto camera = input("camA");
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(camera, nullptr);
    const auto ring = rig->engine().sound().ring(
        desk->key(), SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::host));
    const double start = Platform::HostClock::now().seconds();
    const auto wallStart = std::chrono::steady_clock::now();
    std::vector<float> block(960);
    std::int64_t frame = 0;
    for (std::int64_t step = 0; step < std::llround(playedSeconds * 100); ++step) {
      std::this_thread::sleep_until(wallStart + std::chrono::milliseconds(10 * step));
      const double blockAt = static_cast<double>(step) / 100;
      for (int f = 0; f < 480; ++f) {
        const double t = blockAt + f / 48000.0;
        float value = 0.005f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * t));
        for (const double clap : clapsAt) {
          if (!shiftMs) break;
          const double since = t - (clap + *shiftMs / 1000);
          if (since >= -1e-9 && since < 0.005) {
            value = (f % 2 == 0 ? 0.8f : -0.8f) * static_cast<float>(std::exp(-since / 0.001));
          }
        }
        block[2 * static_cast<std::size_t>(f)] = block[2 * static_cast<std::size_t>(f) + 1] = value;
      }
      ring->write(block, EngineFixtures::at(start + blockAt));
      for (; 10 * frame < 3 * (step + 1); ++frame) {
        bool flash = false;
        for (const double clap : clapsAt) flash = flash || std::llround(clap * 30) == frame;
        camera->deliver(start + static_cast<double>(frame) / 30, flash ? 235 : 16);
      }
      main.advance(0.01);
      QApplication::processEvents();
    }
  }

  // Where the wizard is opened: from the desk's clap entry on the Sound page, or, as the live
  // window opens it for an alarm's source, on its own while the page stays open behind it.
  enum class Opened { fromThePage, asOnLive };

  // Opens the wizard for the sound desk, against the front camera, and listens while the claps
  // play, until the check has judged them. The desk's delay is set to `delayMs` on the page
  // first.
  ClapSheet& measure(std::optional<double> shiftMs, int delayMs = 0,
                     Opened opened = Opened::fromThePage) {
    openChurch();
    showPage();
    if (delayMs != 0) slide("sound.mic.delay", delayMs);
    if (delayOf("mic") != delayMs) throw std::runtime_error("the delay was not set");
    ClapSheet& wizard = opened == Opened::fromThePage ? openFromThePage() : openAlone("mic");
    press(wizard, "clap.next");
    press(wizard, "clap.start");
    if (phase() != Phase::Case::listening) throw std::runtime_error("not listening");
    playClaps(shiftMs);
    wait(Studio::ClapCheck::seconds - playedSeconds + 0.5);
    return wizard;
  }

  // The milliseconds the result's sentence names after "Sound is ".
  static int measuredMs(const QString& sentence) {
    const auto match = QRegularExpression(QStringLiteral("^Sound is (\\d+) ms")).match(sentence);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
  }
  ClapPanel& entry() const {
    return *static_cast<ClapPanel*>(named<QWidget>("sound.mic.clap").parentWidget());
  }
  static int rounded(int ms) { return static_cast<int>(std::lround(ms / 10.0)) * 10; }
};

// The desk's sound comes 100 ms before the picture, and the page already delays it by 250: what
// the operator hears is 150 ms late, and Apply brings it forward by what was measured. (A
// delay below zero is refused unless the desk's sound arrives early enough to be read that far
// ahead, which a test cannot promise; this one stays above zero.)
TEST_F(ClapMeasureTest, ASoundHeardAHundredAndFiftyLateIsBroughtForwardByApply) {
  constexpr int before = 250;
  ClapSheet& wizard = measure(-100, before);
  ASSERT_EQ(wizard.step(), 4) << in<QLabel>(wizard, "clap.left").text().toStdString();
  ASSERT_EQ(phase(), Phase::Case::measured) << in<QLabel>(wizard, "clap.result").text().toStdString();
  const QString sentence = in<QLabel>(wizard, "clap.result").text();
  const int late = measuredMs(sentence);
  EXPECT_NEAR(late, 150, 20) << sentence.toStdString();
  EXPECT_EQ(sentence.toStdString(), "Sound is " + std::to_string(late) +
                                        " ms late compared with the picture. Bring the sound " +
                                        std::to_string(late) + " ms earlier?");
  ASSERT_TRUE(showing(wizard, "clap.apply"));
  ViewTests::saveGrab(wizard, "Sound", "clap-result-with-proposal");

  press(wizard, "clap.apply");
  const int after = before - rounded(late);
  EXPECT_EQ(delayOf("mic"), after) << "Apply sets the proposal";
  EXPECT_EQ(entry().sheet(), nullptr) << "and closes";
  EXPECT_EQ(text("sound.mic.delay.value").toStdString(), std::to_string(after) + " ms")
      << "the page reads the new delay";
  EXPECT_EQ(phase(), Phase::Case::idle);
  EXPECT_TRUE(settledUntil([&] { return !running("camB"); })) << "the kept inputs are let go";
}

// Apply in the live window's wizard: the Sound page open behind it shows the delay set, and the
// next nudge of its slider moves on from that delay, not from the one measured against.
TEST_F(ClapMeasureTest, ADelayAppliedFromTheLiveWindowShowsOnTheOpenPageAndANudgeGoesOnFromIt) {
  constexpr int before = 250;
  ClapSheet& wizard = measure(-100, before, Opened::asOnLive);
  ASSERT_EQ(phase(), Phase::Case::measured)
      << in<QLabel>(wizard, "clap.result").text().toStdString();
  const int after = before - rounded(measuredMs(in<QLabel>(wizard, "clap.result").text()));
  press(wizard, "clap.apply");
  EXPECT_EQ(closed, 1);
  ASSERT_EQ(delayOf("mic"), after) << "Apply sets the proposal";
  auto& slider = named<QSlider>("sound.mic.delay");
  EXPECT_EQ(slider.value(), after);
  EXPECT_EQ(text("sound.mic.delay.value").toStdString(), std::to_string(after) + " ms");

  QTest::keyClick(&slider, Qt::Key_Right);
  settleAll();
  EXPECT_EQ(delayOf("mic"), after + 10) << "not " << before + 10;
  EXPECT_EQ(slider.value(), after + 10);
}

TEST_F(ClapMeasureTest, ASoundEarlyByAHundredIsDelayedByTheMeasure) {
  ClapSheet& wizard = measure(-100);
  ASSERT_EQ(phase(), Phase::Case::measured) << in<QLabel>(wizard, "clap.result").text().toStdString();
  const QString sentence = in<QLabel>(wizard, "clap.result").text();
  const int early = measuredMs(sentence);
  EXPECT_NEAR(early, 100, 20) << sentence.toStdString();
  EXPECT_EQ(sentence.toStdString(),
            "Sound is " + std::to_string(early) + " ms early compared with the picture. Set the "
            "delay to " + std::to_string(rounded(early)) + " ms?");
  press(wizard, "clap.apply");
  EXPECT_EQ(delayOf("mic"), rounded(early));
  EXPECT_EQ(entry().sheet(), nullptr);
}

TEST_F(ClapMeasureTest, ClapsSeenButNotHeardEndWithoutAProposal) {
  ClapSheet& wizard = measure(std::nullopt);
  EXPECT_EQ(phase(), Phase::Case::failed);
  EXPECT_EQ(in<QLabel>(wizard, "clap.result").text(), "I did not hear a clear clap.");
  EXPECT_FALSE(showing(wizard, "clap.apply"));
  EXPECT_TRUE(showing(wizard, "clap.again"));
  EXPECT_EQ(delayOf("mic"), 0);
}

}  // namespace
