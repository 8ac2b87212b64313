#include "QovVovividir/Layers/Media/SourceSound.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <string>

#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/Kit/Rows/LevelBar.h"
#include "QovVovividir/Kit/Rows/SoundScale.h"
#include "QovVovividir/Layers/Media/NDIRigFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Support/RigFixture.h"

namespace {

using InputActionsFixtures::record;
using InputActionsFixtures::withUrl;
using QovVovividir::LevelBar;
namespace Theme = QovVovividir::Theme;
using QovVovividir::SourceSound;
using QovVovividir::SwitchToggle;
using RigFixtures::Kind;
using RigFixtures::SourceID;
using Studio::InputActions;

// Asks for the value a screen reader would get, which carries the slider's wording ("-6", "Off")
// rather than its raw position. Qt keeps the interface, so it is not deleted here.
QString accessibleValue(QWidget& widget) {
  return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Value);
}

// The sound section of a church's sources in its real studio: the sound desk, a web page and
// the cameras; the slider and the switch act through the studio's own input actions.
class SoundRowSourceSound : public RigFixtures::RigTest {
 protected:
  void SetUp() override {
    Studio::SavedInputs::List inputs = RigFixtures::churchInputs();
    inputs.push_back(withUrl(record("page", "Hymn words", Kind::webPage), "https://example.org/"));
    open(inputs);
  }

  // The section of the source on a stage of its own, shown.
  SourceSound& show(const std::string& source) {
    // A repeated call replaces both the stage and the section, so parts have to be looked up again
    // after it.
    stage = std::make_unique<KitTests::Stage>();
    section = stage->add(new SourceSound(*rig, SourceID(source), "sound." + source));
    section->setFixedWidth(280);
    stage->present();
    return *section;
  }
  template <class Part>
  Part& part(const char* suffix) {
    // Names are the section's own plus the suffix: for the mic, ".level" finds "sound.mic.level".
    auto* found = section->findChild<Part*>(section->objectName() + suffix);
    EXPECT_NE(found, nullptr) << suffix;
    return *found;
  }
  double savedLevel(const std::string& source) {
    for (const Studio::SavedInput& input : rig->inputs().all()) {
      // An input saved without a level counts as unity gain, 1.
      if (input.id == source) return input.level.value_or(1);
    }
    // No gain is negative, so a source that is not in the list cannot pass for one with a saved
    // level.
    return -1;
  }

  std::unique_ptr<KitTests::Stage> stage;
  SourceSound* section = nullptr;
};

TEST_F(SoundRowSourceSound, TheSliderShowsTheSavedLevelAndSavesWhereItIsMoved) {
  show("mic");
  auto& volume = part<QSlider>(".level");
  EXPECT_EQ(volume.accessibleName(), "Volume");
  // The track's 1000 steps span 66 dB from -60 to +6, so 0 dB lies at 60/66 of it: 909.09, rounded
  // to 909.
  EXPECT_EQ(volume.value(), 909) << "unity gain at 60/66";
  EXPECT_EQ(accessibleValue(volume), "0");
  ViewTests::saveGrab(*stage, "Rows", "source-sound");

  volume.setFocus();
  // The rows run in order and each key starts from the position the row before left: Home gives 0,
  // Right 1, and Page Up adds ten to make 11. That last one is 66 * 0.011 - 60 = -59.27 dB, read
  // out as "-59".
  const struct {
    Qt::Key key;
    int value;
    double level;
    const char* words;
  } steps[] = {
      {Qt::Key_End, 1000, std::pow(10.0, 6.0 / 20), "+6"},
      {Qt::Key_Home, 0, 0, "Off"},  // the left end is silence
      {Qt::Key_Right, 1, 0, "Off"},  // and so is the step after it
      {Qt::Key_PageUp, 11, std::pow(10.0, (66 * 0.011 - 60) / 20), "-59"},
  };
  for (const auto& step : steps) {
    QTest::keyClick(&volume, step.key);
    EXPECT_EQ(volume.value(), step.value) << step.words;
    // The level in force changes with the key press itself, before any time passes on the queue.
    EXPECT_NEAR(rig->inputs().level(SourceID("mic")), step.level, 1e-9) << step.words;
    EXPECT_EQ(accessibleValue(volume), step.words);
  }
  // The saved list is checked after the debounce has run out, and then holds the level of the last
  // key.
  main.advance(InputActions::levelDebounce);
  EXPECT_NEAR(savedLevel("mic"), steps[3].level, 1e-9);

  // A level saved elsewhere, by the sound page, moves the slider.
  rig->inputs().setLevel(SourceID("mic"), 0.5);
  main.advance(InputActions::levelDebounce);
  // A gain of 0.5 is -6.02 dB, and (60 - 6.02) / 66 = 0.8179 of the track, which rounds to 818.
  EXPECT_EQ(volume.value(), 818);
  EXPECT_EQ(accessibleValue(volume), "-6");
}

TEST_F(SoundRowSourceSound, TheSwitchShowsWhetherViewersHearItAndTurnsItOff) {
  show("mic");
  auto& heard = part<SwitchToggle>(".on");
  EXPECT_EQ(heard.text(), "Viewers hear its sound");
  EXPECT_TRUE(heard.isChecked());
  QTest::mouseClick(&heard, Qt::LeftButton);
  EXPECT_FALSE(rig->inputs().soundOn(SourceID("mic")));
  EXPECT_FALSE(heard.isChecked());
  ViewTests::saveGrab(*stage, "Rows", "source-sound-off");

  // Switched on again elsewhere, the section follows the catalogue.
  rig->inputs().setSound(SourceID("mic"), true);
  // No time is advanced and no events are processed in between, so the switch has to follow within
  // the call to setSound.
  EXPECT_TRUE(heard.isChecked());
}

TEST_F(SoundRowSourceSound, EachKindSaysWhatViewersHearAndAnUnknownSourceIsOnAtUnity) {
  // "nobody" stands for an id the studio has no input for: the section must still come up, with
  // the general title, switched on and at 909, the position of unity gain.
  const struct {
    const char* source;
    const char* title;
  } cases[] = {
      {"page", "Viewers hear this page"},
      {"mic", "Viewers hear its sound"},
      {"camA", "Viewers hear its sound"},
      {"nobody", "Viewers hear its sound"},
  };
  for (const auto& c : cases) {
    show(c.source);
    EXPECT_EQ(part<SwitchToggle>(".on").text(), c.title) << c.source;
    EXPECT_EQ(part<SwitchToggle>(".on").accessibleName(), c.title) << c.source;
    EXPECT_TRUE(part<SwitchToggle>(".on").isChecked()) << c.source;
    EXPECT_EQ(part<QSlider>(".level").value(), 909) << c.source;
  }
}

TEST_F(SoundRowSourceSound, TheMeterIsReadOnlyWhileShownAndEmptyWithoutAReading) {
  show("mic");
  auto& meter = part<LevelBar>(".meter");
  EXPECT_EQ(meter.accessibleName(), "Level");
  EXPECT_EQ(meter.height(), 8);
  EXPECT_EQ(meter.width(), 280);
  // The timer is no Qt meta-object of its own, so it is found by its C++ type.
  QovVovividir::ShownTimer* timer = nullptr;
  // Looks at the section's direct children, so the timer has to be parented to the section itself.
  for (QObject* child : section->children()) {
    if (auto* found = dynamic_cast<QovVovividir::ShownTimer*>(child)) timer = found;
  }
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isRunning());
  // One meter interval gives the running timer its chance to read, so the zero below is the result
  // of a reading and not of a timer that has yet to fire.
  main.advance(SourceSound::meterSeconds);
  EXPECT_EQ(meter.fraction(), 0) << "the engine has no reading of the desk";
  stage->hide();
  EXPECT_FALSE(timer->isRunning());
}

// The meter of an NDI camera whose sound is a tone the test sends through the stand-in
// runtime and the studio's sound engine mixes.
class SoundRowSourceSoundMeter : public ViewTests::NDIRigTest {
 protected:
  // The section was built on the rig, so its stage goes first, before the base class stops the
  // receivers and closes the studio.
  void TearDown() override {
    stage.reset();
    NDIRigTest::TearDown();
  }
  std::unique_ptr<KitTests::Stage> stage = std::make_unique<KitTests::Stage>();
};

TEST_F(SoundRowSourceSoundMeter, ALiveToneFillsTheMeterGreenBelowTheMarkAndAmberAtFullScale) {
  runHall();
  auto* section = stage->add(new SourceSound(*rig, SourceID("hall"), "sound.hall"));
  section->setFixedWidth(280);
  stage->present();
  auto* meter = section->findChild<LevelBar*>("sound.hall.meter");
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->fraction(), 0);
  const struct {
    float peak;
    double fraction;
    QColor colour;
    const char* state;
  } tones[] = {
      {0.5f, QovVovividir::SoundScale::meterFraction(0.5f), Theme::green(), "source-sound-meter-6db"},
      {1.0f, 1, Theme::amber(), "source-sound-meter-full"},
  };
  for (const auto& tone : tones) {
    // The meter is checked after each 10 ms block until it comes within a thousandth of the
    // target, and the test fails if that takes over ten seconds. The second tone starts from where
    // the first left the meter, so it has to climb from there to 1.
    EXPECT_TRUE(playTone(tone.peak, [&] { return std::abs(meter->fraction() - tone.fraction) < 1e-3; }))
        << tone.peak << ": " << meter->fraction();
    EXPECT_EQ(LevelBar::colour(meter->fraction()), tone.colour) << tone.peak;
    ViewTests::saveGrab(*stage, "Rows", tone.state);
  }
}

}  // namespace
