// The Sound page over a church's real studio: which sources get strips and delay rows, what a
// strip shows and writes, the lip-sync menu, the delays with their rounding and refusals, the
// silence alert, and what a reopened studio reads back.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QToolButton>

#include <cmath>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/SoundScale.h"
#include "QovVovividir/Prepare/Sound/ClapPanel.h"
#include "QovVovividir/Prepare/Sound/SoundDelayRow.h"
#include "QovVovividir/Prepare/Sound/SoundFader.h"
#include "QovVovividir/Prepare/Sound/SoundMasterStrip.h"
#include "QovVovividir/Prepare/Sound/SoundPageFixture.h"
#include "QovVovividir/Prepare/Sound/SoundProcessingButton.h"
#include "SetupStore/UserDefaultsPreferences.h"
#include "SoundKit/Chain/SoundSettings.h"

namespace {

using namespace SoundPageFixtures;
using InputActionsFixtures::record;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;
using QovVovividir::SoundFader;
using QovVovividir::SoundProcessingButton;
using QovVovividir::SwitchToggle;
namespace Theme = QovVovividir::Theme;
namespace SoundScale = QovVovividir::SoundScale;
using Kind = Studio::SavedInput::Kind;

using SoundPageTest = SoundPageFixtures::SoundPageTest;

QPoint pressAt(const SoundFader& fader, double position) {
  return {SoundFader::faderWidth / 2,
          static_cast<int>(std::lround(6 + (1 - position) * (fader.height() - 12)))};
}

TEST_F(SoundPageTest, OnlySourcesThatBringSoundGetAStripAndADelayRowInTheSavedOrder) {
  open(everyKind());
  showPage();
  EXPECT_EQ(stripIDs(), (std::vector<std::string>{"mic", "app", "clip", "page", "hall"}))
      << "no cameras and no picture";
  // Each row is known by its slider's object name, so this compares which sources have rows and
  // their order in one go.
  std::vector<std::string> rows;
  for (const auto* row : page->delayRows()) rows.push_back(row->slider().objectName().toStdString());
  EXPECT_EQ(rows, (std::vector<std::string>{"sound.mic.delay", "sound.app.delay",
                                            "sound.clip.delay", "sound.page.delay",
                                            "sound.hall.delay"}));
  // The master strip is last in the row, after every source's.
  const QWidget* master = find(QStringLiteral("sound.master"));
  // This has to stop the test, because the loop below reads the pointer.
  ASSERT_NE(master, nullptr);
  for (const SoundStrip* each : page->strips()) EXPECT_LT(each->x(), master->x());

  // Only the sound device has the lip-sync menu and the clap entry; it and the app's sound
  // have the processing controls.
  for (const char* id : {"mic", "app", "clip", "page", "hall"}) {
    const std::string stem = std::string("sound.") + id;
    const bool device = std::string(id) == "mic";
    const bool processing = device || std::string(id) == "app";
    // The menu and the processing controls must not exist at all for the other sources, while the
    // clap entry is only required not to show.
    EXPECT_EQ(find(QString::fromStdString(stem + ".lipsyncwith")) != nullptr, device) << id;
    EXPECT_EQ(shown(stem + ".clap"), device) << id;
    EXPECT_EQ(find(QString::fromStdString(stem + ".evenout")) != nullptr, processing) << id;
    EXPECT_EQ(find(QString::fromStdString(stem + ".mustbeheard")) != nullptr, processing) << id;
  }
  EXPECT_EQ(text("sound.clip.kind"), "A video's own sound");
  // The label's drawn text is shortened to fit the strip, so the full words have to remain in its
  // accessible name.
  EXPECT_EQ(named<QLabel>("sound.hall.kind").accessibleName(), "Sound from the network");
  EXPECT_TRUE(text("sound.hall.kind").endsWith(QChar(0x2026))) << "cut to one line";
  EXPECT_EQ(text("sound.mic.delay.value"), "No delay");
  EXPECT_FALSE(shown("sound.said"));
  EXPECT_FALSE(shown("sound.addsource")) << "no add-source action given";
  ViewTests::saveGrab(*page, "Sound", "five-kinds");

  // A source removed takes its strip and row with it.
  rig->inputs().removeSource(SourceID("hall"));
  settleAll();
  EXPECT_EQ(stripIDs(), (std::vector<std::string>{"mic", "app", "clip", "page"}));
  EXPECT_EQ(page->delayRows().size(), 4u);
}

TEST_F(SoundPageTest, WithoutSoundSourcesOnlyTheMasterStripShowsAndAddSourceIsOffered) {
  // The studio is not empty here: it holds a camera, which brings no sound, so the page must judge
  // by kind and not by the number of sources.
  open(Studio::SavedInputs::List{record("camA", "Front camera", Kind::camera, "video0", "video0")});
  int adding = 0;
  // Passing an action is what lets the page offer its add-source button; the count proves that one
  // click runs it once.
  showPage([&adding] { ++adding; });
  EXPECT_TRUE(page->strips().empty());
  EXPECT_TRUE(page->delayRows().empty());
  EXPECT_TRUE(shown("sound.master"));
  click("sound.addsource");
  EXPECT_EQ(adding, 1);
  ViewTests::saveGrab(*page, "Sound", "no-source");
}

TEST_F(SoundPageTest, TheFaderWritesTheLevelThroughTheMappingsAndMuteTurnsTheStripOff) {
  open(everyKind());
  showPage();
  SoundStrip& mic = strip("mic");
  SoundFader& fader = mic.fader();
  // The fader spans 66 dB, from -60 to +6, and a level of 1 is 0 dB, which lies 60 dB above the
  // bottom: 60 / 66, about 0.909.
  EXPECT_NEAR(fader.fraction(), 60.0 / 66, 1e-9) << "unity gain";
  EXPECT_EQ(text("sound.mic.words"), "0");

  QTest::mouseClick(&fader, Qt::LeftButton, {}, pressAt(fader, 1));
  settleAll();
  // The top is +6 dB exactly, a factor of 10^(6/20) = 10^0.3, about 1.9953, and not a round 2.
  EXPECT_NEAR(rig->inputs().level(SourceID("mic")), std::pow(10.0, 0.3), 1e-6);
  EXPECT_EQ(text("sound.mic.words"), "+6");
  // The point lies 30 below the fader's lower edge, so the computed position is negative and must
  // be held at 0.
  QTest::mouseClick(&fader, Qt::LeftButton, {}, QPoint(14, fader.height() + 30));
  settleAll();
  // The comparison is exact because the bottom must store a true 0, not the 0.001 that -60 dB
  // would give.
  EXPECT_EQ(rig->inputs().level(SourceID("mic")), 0) << "the very bottom is silence";
  EXPECT_EQ(text("sound.mic.words"), "Off") << "although the sound is on";
  // The word "Off" has two causes, a level of 0 and a sound that is turned off, so the switch is
  // checked by itself.
  EXPECT_TRUE(rig->inputs().soundOn(SourceID("mic")));

  // Assistive technology's steps: up from silence, then at the top a step keeps +6 dB.
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&fader);
  EXPECT_EQ(spoken->text(QAccessible::Name), "Volume");
  spoken->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
  // One step is 0.05 of the travel, not a fixed gain: from the bottom it leads to -60 + 0.05 * 66
  // = -56.7 dB.
  EXPECT_NEAR(SoundScale::position(rig->inputs().level(SourceID("mic"))), 0.05, 1e-6);
  // A level of 2 is about 6.02 dB, a little beyond the fader's top, so the step starts from
  // position 1 and has nowhere further to go.
  rig->inputs().setLevel(SourceID("mic"), 2);
  spoken->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
  // Nothing is settled between the step and this reading, so the spoken value must follow the
  // stored level without waiting for the page to update.
  EXPECT_EQ(spoken->text(QAccessible::Value), "+6");
  // A step down from 0.051 leaves 0.001, the highest position that still counts as silence; 0.0011
  // would already store a small level above 0.
  rig->inputs().setLevel(SourceID("mic"), SoundScale::level(0.051));
  spoken->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
  EXPECT_EQ(rig->inputs().level(SourceID("mic")), 0);
  // This level is at neither end and is not unity, so the check after muting can tell a level that
  // was kept from one that was reset.
  rig->inputs().setLevel(SourceID("mic"), 0.5);
  settleAll();
  mic.refresh();

  auto& mute = named<QovButton>("sound.mic.mute");
  EXPECT_EQ(mute.toolTip(), "Mute");
  click("sound.mic.mute");
  EXPECT_FALSE(rig->inputs().soundOn(SourceID("mic")));
  // While the source is muted, the line that otherwise names its kind carries the state instead.
  EXPECT_EQ(text("sound.mic.kind"), "Muted");
  EXPECT_EQ(named<QLabel>("sound.mic.kind").palette().color(QPalette::WindowText), Theme::amber());
  EXPECT_EQ(text("sound.mic.words"), "Off");
  EXPECT_EQ(mute.toolTip(), "Turn on");
  EXPECT_EQ(mute.buttonStyle().kind, QovButtonStyle::Kind::primary);
  EXPECT_EQ(mute.symbol(), "mic.slash");
  // Muting changes only the on switch. The words read "Off", but the fader stays near 0.818, the
  // place of 0.5, so unmuting brings back the same level.
  EXPECT_NEAR(fader.fraction(), SoundScale::position(0.5), 1e-9) << "the stored level still shows";
  ViewTests::saveGrab(*page, "Sound", "muted");
  click("sound.mic.mute");
  EXPECT_TRUE(rig->inputs().soundOn(SourceID("mic")));
  EXPECT_EQ(mute.symbol(), "mic.fill");
}

TEST_F(SoundPageTest, TheProcessingControlsChangeTheSourcesSoundSettings) {
  open(everyKind());
  showPage();
  // The app's sound has no settings of its own yet: every control reads off.
  ASSERT_FALSE(rig->soundPage().settings(SourceID("app")).has_value());
  // These references are kept through all the clicks below, so the page must update its controls
  // in place and not build new ones when the settings change.
  auto& evenOut = named<SoundProcessingButton>("sound.app.evenout");
  auto& noise = named<SoundProcessingButton>("sound.app.noise");
  auto& heard = named<SwitchToggle>("sound.app.mustbeheard");
  EXPECT_FALSE(evenOut.isOn());
  EXPECT_FALSE(noise.isOn());
  EXPECT_FALSE(heard.isChecked());

  click("sound.app.evenout");
  click("sound.app.noise");
  click("sound.app.mustbeheard");
  // This is a copy taken after all three clicks. The flags share one record, so each click must
  // keep what the earlier ones set; otherwise only the last would be true here.
  const auto settings = rig->soundPage().settings(SourceID("app"));
  ASSERT_TRUE(settings.has_value());
  EXPECT_TRUE(settings->evensOutVolume);
  EXPECT_TRUE(settings->cutsBackgroundNoise);
  EXPECT_TRUE(settings->mustBeHeard);
  EXPECT_TRUE(evenOut.isOn());
  EXPECT_TRUE(noise.isOn());
  EXPECT_TRUE(heard.isChecked());
  // The on state must also reach assistive technology, which cannot see how the button is painted.
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(&evenOut)->state().selected);
  ViewTests::saveGrab(strip("app"), "Sound", "processing-on");
  click("sound.app.evenout");
  click("sound.app.mustbeheard");
  // The settings are asked for again because the copy taken above does not follow later changes.
  EXPECT_FALSE(rig->soundPage().settings(SourceID("app"))->evensOutVolume);
  EXPECT_FALSE(rig->soundPage().settings(SourceID("app"))->mustBeHeard);
  EXPECT_FALSE(evenOut.isOn());
  EXPECT_FALSE(heard.isChecked());
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(&evenOut)->state().selected);
}

TEST_F(SoundPageTest, TheLipSyncMenuOffersOnlyCamerasAndShowsThePairing) {
  open(everyKind());
  showPage();
  auto& menu = named<QToolButton>("sound.mic.lipsyncwith");
  EXPECT_EQ(menu.text(), QStringLiteral("Lip sync with a camera\u2026"));
  std::vector<std::string> items;
  for (QAction* item : menu.menu()->actions()) items.push_back(item->text().toStdString());
  // The order matters as well as the contents: entry 0 clears the pairing and the cameras follow
  // in their saved order, which the picks by index below and in the reopening test rely on.
  EXPECT_EQ(items, (std::vector<std::string>{"No camera", "Lip sync with Front camera",
                                             "Lip sync with Side camera"}))
      << "no NDI source, page or picture";

  // Entry 2 is the second camera, so a menu that pairs with the first one whatever is chosen would
  // fail.
  menu.menu()->actions()[2]->trigger();
  settleAll();
  EXPECT_EQ(rig->inputs().pairedPicture(SourceID("mic")), SourceID("camB"));
  EXPECT_EQ(menu.text(), "Lip sync with Side camera");
  // A pairing with a camera that has gone reads as none.
  rig->inputs().removeSource(SourceID("camB"));
  settleAll();
  // Only the wording is checked at this point. What the studio stores is asked for after "No
  // camera" has been chosen, which must clear the pairing for good.
  EXPECT_EQ(menu.text(), QStringLiteral("Lip sync with a camera\u2026"));
  EXPECT_EQ(menu.menu()->actions().size(), 2);
  menu.menu()->actions()[0]->trigger();
  settleAll();
  EXPECT_EQ(rig->inputs().pairedPicture(SourceID("mic")), std::nullopt);
}

TEST_F(SoundPageTest, ADelayMovesInTenMillisecondStepsAndARefusedOneSpringsBack) {
  open(everyKind());
  showPage();
  // Halves round up, so 5 becomes 10 and 995 becomes 1000, while 4 and 994 fall back. Each stored
  // result differs from the one before it, 0, 10, 990, 1000, 0, so no row can pass on a value left
  // over from the last.
  const struct {
    int slider;
    int stored;
    const char* words;
  } moves[] = {{5, 10, "10 ms"}, {994, 990, "990 ms"}, {995, 1000, "1000 ms"}, {4, 0, "No delay"}};
  for (const auto& move : moves) {
    slide("sound.mic.delay", move.slider);
    EXPECT_EQ(delayOf("mic"), move.stored) << move.slider;
    // The slider itself must land on the rounded value, not stay where the hand left it.
    EXPECT_EQ(named<QSlider>("sound.mic.delay").value(), move.stored) << move.slider;
    EXPECT_EQ(text("sound.mic.delay.value").toStdString(), move.words);
  }
  // A delay other than 0 is set first, so that springing back to the last accepted value can be
  // told from falling back to no delay.
  slide("sound.mic.delay", 120);
  // The desk sends nothing yet, so it cannot be brought forward: the delay stays.
  slide("sound.mic.delay", -50);
  EXPECT_EQ(delayOf("mic"), 120);
  EXPECT_EQ(named<QSlider>("sound.mic.delay").value(), 120);
  // The message is read through the optional below, so a missing one must end the test here.
  ASSERT_TRUE(said().has_value());
  EXPECT_TRUE(shown("sound.said"));
  EXPECT_EQ(text("sound.said").toStdString(), *said());
  EXPECT_EQ(named<QLabel>("sound.said").palette().color(QPalette::WindowText), Theme::amber());
  ViewTests::saveGrab(*page, "Sound", "delay-refused");
  // An accepted change clears the message.
  slide("sound.mic.delay", 200);
  EXPECT_FALSE(shown("sound.said"));
}

// The live window's clap wizard sets a delay as any other screen does, through the studio's
// sound actions, while the page may be open behind it: the slider shows the delay in force, and
// the next nudge moves on from there, not from where the slider stood before.
TEST_F(SoundPageTest, ADelaySetElsewhereShowsOnTheSliderAndTheNextNudgeStartsFromIt) {
  open(everyKind());
  showPage();
  // The slider is parked well away from the delay set next: a nudge that started from here would
  // give 260 and not 120.
  slide("sound.mic.delay", 250);
  ASSERT_EQ(delayOf("mic"), 250);
  auto& slider = named<QSlider>("sound.mic.delay");

  // This goes straight to the studio's sound actions and never touches the slider, so the page can
  // learn of it only from the studio.
  rig->soundPage().setDelay(SourceID("mic"), 110);
  settleAll();
  EXPECT_EQ(slider.value(), 110);
  EXPECT_EQ(text("sound.mic.delay.value").toStdString(), "110 ms");

  // The arrow key makes the slider take a single step from its own value, so this passes only if
  // that value was brought up to date, 110 + 10 = 120.
  QTest::keyClick(&slider, Qt::Key_Right);
  settleAll();
  EXPECT_EQ(delayOf("mic"), 120) << "one step on from the delay in force, not from 250";
  EXPECT_EQ(slider.value(), 120);

  // A whole set of settings put in force elsewhere, as the setup's choice of mix puts them,
  // reaches every row: the video's shows its new delay and the desk's keeps its own.
  SoundKit::SoundSettings changed = rig->engine().soundSettings();
  // The change is made in a copy of the settings in force, so the desk's 120 ms travels along with
  // the video's new 300 ms. A set built from nothing would lose it.
  changed.sources.insert_or_assign(SourceID("clip"),
                                   SoundKit::SoundSettings::Source(300, false, false, false));
  rig->runner().setSoundSettings(changed);
  settleAll();
  EXPECT_EQ(named<QSlider>("sound.clip.delay").value(), 300);
  EXPECT_EQ(text("sound.clip.delay.value").toStdString(), "300 ms");
  EXPECT_EQ(slider.value(), 120);
}

// Each processing control and the master strip show a change of the settings made away from
// the strip, on and off again.
TEST_F(SoundPageTest, ProcessingAndTheMasterGainSetElsewhereShowOnTheStrips) {
  open(everyKind());
  showPage();
  Studio::SoundActions& sound = rig->soundPage();
  // Told apart by their C++ types: neither widget has a meta-object of its own, so a lookup by
  // name and type would take one for the other.
  const auto isOn = [this](const std::string& name) {
    QWidget& control = named(name);
    // The pointer cast gives null for the other type and falls through. The reference cast below
    // throws for a widget that is neither, so a wrong name cannot quietly read as off.
    if (auto* button = dynamic_cast<SoundProcessingButton*>(&control)) return button->isOn();
    return dynamic_cast<SwitchToggle&>(control).isChecked();
  };
  const struct {
    const char* source;
    const char* control;
    // A pointer to the setter lets one loop drive all the rows, each with its own action.
    void (Studio::SoundActions::*set)(const SourceID&, bool);
  } controls[] = {{"app", "evenout", &Studio::SoundActions::setEvensOutVolume},
                  {"app", "noise", &Studio::SoundActions::setCutsBackgroundNoise},
                  {"app", "mustbeheard", &Studio::SoundActions::setMustBeHeard},
                  {"mic", "evenout", &Studio::SoundActions::setEvensOutVolume},
                  {"mic", "noise", &Studio::SoundActions::setCutsBackgroundNoise}};
  for (const auto& each : controls) {
    const std::string name = std::string("sound.") + each.source + "." + each.control;
    // The control must start off, or the check after turning it on would prove nothing.
    ASSERT_FALSE(isOn(name)) << name;
    (sound.*each.set)(SourceID(each.source), true);
    settleAll();
    EXPECT_TRUE(isOn(name)) << name;
    (sound.*each.set)(SourceID(each.source), false);
    settleAll();
    EXPECT_FALSE(isOn(name)) << name;
  }

  // Half the level is about -6.02 dB, which reads as -6 and puts the fader at 53.98 / 66, about
  // 0.818.
  sound.setMaster(0.5);
  settleAll();
  EXPECT_NEAR(page->master().fader().fraction(), SoundScale::position(0.5), 1e-6);
  EXPECT_EQ(text("sound.master.words").toStdString(), "-6");
}

TEST_F(SoundPageTest, TheSilencePickerOffersTheFourChoicesAndKeepsTheChosenOne) {
  open(everyKind());
  showPage();
  auto& silence = named<QComboBox>("sound.silence");
  std::vector<std::string> choices;
  for (int index = 0; index < silence.count(); ++index) {
    choices.push_back(silence.itemText(index).toStdString());
  }
  EXPECT_EQ(choices, (std::vector<std::string>{"Warn after 10 seconds", "Warn after 20 seconds",
                                               "Warn after 30 seconds", "Warn after 60 seconds"}));
  EXPECT_EQ(silence.currentText(), "Warn after 20 seconds") << "the default";
  // One press moves from the second entry to the third, so the stored value must be the 30 seconds
  // of that entry and not its index.
  QTest::keyClick(&silence, Qt::Key_Down);
  settleAll();
  EXPECT_EQ(rig->soundPage().silenceAfter(), 30);
  EXPECT_EQ(silence.currentText(), "Warn after 30 seconds");
}

TEST_F(SoundPageTest, TheKeyboardReachesTheListenSwitch) {
  open(everyKind());
  showPage();
  // Tab moves the focus only within an active window, so the window is activated and the focus
  // placed on the page first.
  page->activateWindow();
  page->setFocus();
  QWidget* listen = &named<QWidget>("sound.listen");
  bool reached = false;
  // The limit makes a tab order that never reaches the switch fail the test instead of running for
  // ever.
  for (int press = 0; press < 80 && !reached; ++press) {
    // The key goes to whichever widget holds the focus now, as a real keyboard's would, and to the
    // page if none does.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page.get(),
                    Qt::Key_Tab);
    reached = QApplication::focusWidget() == listen;
  }
  EXPECT_TRUE(reached);
}

// What the page changed is what a reopened studio shows: levels, mutes, pairing, delays and
// switches with the week's setup, the silence alert with this computer's settings.
TEST_F(SoundPageTest, WhatThePageSetReadsBackWhenTheStudioIsOpenedAgain) {
  open(everyKind());
  showPage();
  // Every value set from here on differs from its default, so a reopened studio that merely starts
  // afresh cannot pass.
  QTest::mouseClick(&strip("app").fader(), Qt::LeftButton, {}, pressAt(strip("app").fader(), 1));
  settleAll();
  click("sound.clip.mute");
  named<QToolButton>("sound.mic.lipsyncwith").menu()->actions()[1]->trigger();
  slide("sound.mic.delay", 300);
  click("sound.app.evenout");
  QTest::keyClick(&named<QComboBox>("sound.silence"), Qt::Key_Down);
  settleAll();
  // The levels are stored by this explicit call, which has to come while the studio is still open.
  rig->inputs().saveLevels();
  // The page works on the studio, so it goes first; the studio is then shut down and released
  // before the second one opens over the same stored data.
  page.reset();
  settleAll();
  rig->shutdown();
  rig.reset();

  // No list of inputs is handed over this time, so the strips can come only from what the first
  // studio stored.
  open(std::nullopt);
  // The stored setup is not assumed to be back as soon as the studio opens, so the page is shown
  // only once the session is ready.
  ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
  showPage();
  EXPECT_NEAR(rig->inputs().level(SourceID("app")), std::pow(10.0, 0.3), 1e-6);
  EXPECT_EQ(text("sound.app.words"), "+6");
  EXPECT_EQ(text("sound.clip.kind"), "Muted");
  EXPECT_EQ(named<QToolButton>("sound.mic.lipsyncwith").text(), "Lip sync with Front camera");
  EXPECT_EQ(delayOf("mic"), 300);
  EXPECT_EQ(named<QSlider>("sound.mic.delay").value(), 300);
  EXPECT_TRUE(named<SoundProcessingButton>("sound.app.evenout").isOn());
  EXPECT_EQ(named<QComboBox>("sound.silence").currentText(), "Warn after 30 seconds");
}

TEST_F(SoundPageTest, BadStoredSettingsShowTheirDefaultsAndHugeNamesStayOnOneLine) {
  // The bad value must be written before the studio opens, so that the studio meets it as
  // something already stored.
  SetupStore::UserDefaultsPreferences preferences(defaults);
  ASSERT_TRUE(preferences.set(std::string("15"), Studio::SoundActions::silenceKey));
  Studio::SavedInputs::List inputs = everyKind();
  inputs[2].name = std::string(10'000, 'W');  // the desk
  inputs[2].level = 1e300;
  // Sixty more desks join the five sources that already bring sound, which makes the 65 strips
  // expected below.
  for (int extra = 0; extra < 60; ++extra) {
    inputs.push_back(record("desk" + std::to_string(extra), "Desk " + std::to_string(extra),
                            Kind::sound, "desk" + std::to_string(extra), "Desk", 2));
  }
  open(inputs);
  showPage();
  EXPECT_EQ(page->strips().size(), 65u);
  EXPECT_EQ(named<QComboBox>("sound.silence").currentText(), "Warn after 20 seconds")
      << "15 s is no choice";
  EXPECT_EQ(strip("mic").fader().fraction(), 1) << "a level beyond the top is at the top";
  // The width is fixed for all strips, so a name of 10,000 letters must be cut and not widen its
  // strip.
  EXPECT_EQ(strip("mic").width(), QovVovividir::SoundStripFrame::stripWidth);
  ViewTests::saveGrab(*page, "Sound", "many-sources");
}

}  // namespace
