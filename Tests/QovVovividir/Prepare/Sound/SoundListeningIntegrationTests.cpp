// Listening on this computer from the Sound page, over a sound server of the test's own with
// two outputs ("A", and "B" named Hall speakers): where it plays, one source alone and the
// whole mix, an output that has gone, the sources left out, and the volume kept while not
// listening.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Prepare/Sound/ListenSettings.h"
#include "QovVovividir/Prepare/Sound/SoundPageFixture.h"
#include "SetupStore/UserDefaultsPreferences.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/ScopedVariables.h"

namespace {

using namespace SoundPageFixtures;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;
using QovVovividir::SwitchToggle;
namespace Theme = QovVovividir::Theme;

// Gives each test a sound server with two outputs, A from the daemon and B loaded in SetUp, and
// points the studio at it through PULSE_SERVER. Tests act through the page's controls, then check
// both what the studio keeps and, through pactl, what the server is really playing.
class SoundListeningTest : public SoundPageTest {
 protected:
  // The daemon has to be running before pactl can load the second output. The module's printed
  // number is kept in hall, so that a test can unload it and make the output disappear.
  void SetUp() override {
    SoundPageTest::SetUp();
    ASSERT_EQ(daemon.failure(), "");
    hall = pactl("load-module module-null-sink sink_name=B "
                 "sink_properties=device.description=Hall-speakers");
    // Only standard output is captured, so a refused module leaves an empty string here.
    ASSERT_FALSE(hall.empty());
  }

  // What pactl prints for those arguments, said to the test's own server.
  std::string pactl(const std::string& arguments) const {
    // Only the server is quoted; the shell splits the arguments at spaces, so a value with a space
    // in it would need its own quotes.
    const std::string command = "/usr/bin/pactl --server='" + daemon.server() + "' " + arguments;
    std::string printed;
    if (FILE* out = ::popen(command.c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, out) != nullptr) printed += buffer;
      ::pclose(out);
    }
    while (!printed.empty() && printed.back() == '\n') printed.pop_back();
    // Trailing newlines are cut off, so a printed number can go straight into another command and
    // an empty answer compares as empty.
    return printed;
  }
  // Whether something plays into the sink of that name now.
  bool playsInto(const std::string& sink) const {
    // Names are turned into numbers first, because the list of playing streams refers to sinks by
    // index. A line starting "1", tab, "B", tab gives index "1" for B.
    const std::string sinks = pactl("list short sinks");
    std::string index;
    for (std::size_t at = 0; at < sinks.size();) {
      const std::size_t end = sinks.find('\n', at);
      const std::string line = sinks.substr(at, end == std::string::npos ? end : end - at);
      // The tabs on both sides make the whole field match, so a short name such as A is not found
      // inside a longer one.
      if (line.find("\t" + sink + "\t") != std::string::npos) index = line.substr(0, line.find('\t'));
      // The last line has no newline, since pactl() trims it. Without this break, npos + 1 would
      // wrap round to 0 and the loop would start over for ever.
      if (end == std::string::npos) break;
      at = end + 1;
    }
    // No such sink, or no answer from pactl: nothing can be playing into it.
    if (index.empty()) return false;
    const std::string inputs = pactl("list short sink-inputs");
    return inputs.find("\t" + index + "\t") != std::string::npos;
  }
  // Picks an entry by its visible text. The assertion leaves only this helper when the text is
  // missing; the calling test carries on with the failure recorded.
  void choose(QComboBox& combo, const QString& shown) {
    const int index = combo.findText(shown);
    ASSERT_GE(index, 0) << shown.toStdString();
    combo.setCurrentIndex(index);
    // Qt sends activated only when a person picks an entry, not for setCurrentIndex, so it is sent
    // by hand.
    Q_EMIT combo.activated(index);
    settleAll();
  }

  TestSupport::PulseAudioDaemon daemon{"A", 48000};
  // Declared after the daemon because it reads the daemon's address. Members are destroyed in
  // reverse order, so the variable is put back before the server goes.
  TestSupport::ScopedVariables server{{{"PULSE_SERVER", daemon.server()}}};
  std::string hall;
};

// Follows listening from the whole mix to one source, to another, back to the mix, and off. Amber
// on a strip's border must follow hearingOnly() at every turn.
TEST_F(SoundListeningTest, ListeningPlaysOnTheChosenOutputAndOneSourceAloneIsMarkedAmber) {
  open(everyKind());
  showPage();
  auto& output = named<QComboBox>("sound.listen.output");
  EXPECT_EQ(output.itemText(0), "This computer's sound output");
  EXPECT_EQ(output.currentIndex(), 0);
  EXPECT_GE(output.findText("Hall-speakers"), 1);
  choose(output, "Hall-speakers");
  // The list shows the sink's description, while the choice is kept under the sink's name, B.
  EXPECT_EQ(rig->soundPage().output(), std::optional<std::string>("B"));

  click("sound.listen");
  ASSERT_TRUE(rig->soundPage().listening()) << said().value_or("");
  EXPECT_TRUE(named<SwitchToggle>("sound.listen").isChecked());
  // Sound reaches the server some time after listening is switched on, so this is polled. Output A
  // is checked only afterwards, when the stream is known to have arrived.
  EXPECT_TRUE(settledUntil([&] { return playsInto("B"); })) << pactl("list short sink-inputs");
  EXPECT_FALSE(playsInto("A"));
  EXPECT_FALSE(shown("sound.wholemix")) << "the whole mix is heard";
  for (const SoundStrip* each : page->strips()) EXPECT_EQ(each->borderColour(), Theme::hairline());

  click("sound.mic.listen");
  EXPECT_EQ(rig->soundPage().hearingOnly(), std::optional(SourceID("mic")));
  EXPECT_EQ(strip("mic").borderColour(), Theme::amber());
  EXPECT_EQ(strip("mic").borderWidth(), 1.5);
  EXPECT_EQ(strip("app").borderColour(), Theme::hairline());
  auto& listen = named<QovButton>("sound.mic.listen");
  EXPECT_EQ(listen.buttonStyle().kind, QovButtonStyle::Kind::primary);
  EXPECT_EQ(listen.symbol(), "headphones.circle.fill");
  EXPECT_EQ(listen.toolTip(), "Listen to this one");
  EXPECT_TRUE(shown("sound.wholemix"));
  EXPECT_EQ(text("sound.hearingonly"), "Hearing only Sound desk");
  ViewTests::saveGrab(*page, "Sound", "heard-alone");

  // Another strip takes over; the whole mix brings every strip back to its hairline.
  click("sound.app.listen");
  EXPECT_EQ(rig->soundPage().hearingOnly(), std::optional(SourceID("app")));
  EXPECT_EQ(strip("mic").borderColour(), Theme::hairline());
  click("sound.wholemix");
  // The whole mix button ends hearing one source alone but must not switch listening off.
  EXPECT_TRUE(rig->soundPage().listening());
  EXPECT_EQ(rig->soundPage().hearingOnly(), std::nullopt);
  EXPECT_EQ(strip("app").borderColour(), Theme::hairline());
  EXPECT_FALSE(shown("sound.wholemix"));

  // Listen on the strip heard alone stops listening altogether.
  click("sound.mic.listen");
  // The first click hears the sound desk alone; this second one, on the strip already heard alone,
  // turns listening off.
  click("sound.mic.listen");
  EXPECT_FALSE(rig->soundPage().listening());
  EXPECT_FALSE(named<SwitchToggle>("sound.listen").isChecked());
  EXPECT_FALSE(shown("sound.wholemix")) << "a source remembered alone is not shown while off";
  EXPECT_TRUE(settledUntil([&] { return !playsInto("B"); }));
}

TEST_F(SoundListeningTest, AnOutputThatHasGoneIsSaidAndListeningStaysOff) {
  open(everyKind());
  showPage();
  choose(named<QComboBox>("sound.listen.output"), "Hall-speakers");
  // Takes output B away from the server while the studio still has it stored as the chosen one.
  pactl("unload-module " + hall);
  // The page is made again, as when the operator comes back to it.
  showPage();
  EXPECT_EQ(named<QComboBox>("sound.listen.output").currentIndex(), -1)
      << "the stored output stays chosen with no choice for it";
  click("sound.listen");
  EXPECT_FALSE(rig->soundPage().listening());
  // The click itself flips a switch, so it has to be set back when the studio refuses to listen.
  EXPECT_FALSE(named<SwitchToggle>("sound.listen").isChecked());
  EXPECT_EQ(said(), std::optional<std::string>("That sound output is not connected."));
  EXPECT_EQ(text("sound.said"), "That sound output is not connected.");
  ViewTests::saveGrab(*page, "Sound", "output-gone");
  // Choosing this computer's own output lets listening start.
  choose(named<QComboBox>("sound.listen.output"), "This computer's sound output");
  click("sound.listen");
  EXPECT_TRUE(rig->soundPage().listening());
  EXPECT_FALSE(shown("sound.said"));
}

// There are just two sound sources here, so leaving one out makes the other the last to be heard,
// and its switch is locked until the first comes back.
TEST_F(SoundListeningTest, SomethingIsAlwaysLeftToHearAndTheVolumeIsKeptWhileNotListening) {
  open(everyKind());
  showPage();
  // Both references are used across the clicks below, so the page must update these switches in
  // place; making new ones would leave the references dangling.
  auto& mic = named<SwitchToggle>("sound.listen.leaveout.mic");
  auto& app = named<SwitchToggle>("sound.listen.leaveout.app");
  EXPECT_EQ(find(QStringLiteral("sound.listen.leaveout.clip")), nullptr) << "sound sources only";
  EXPECT_TRUE(mic.isEnabled());
  EXPECT_TRUE(app.isEnabled());
  click("sound.listen.leaveout.mic");
  EXPECT_EQ(rig->soundPage().leftOut(), (std::set<SourceID>{SourceID("mic")}));
  EXPECT_TRUE(mic.isChecked());
  EXPECT_FALSE(app.isEnabled()) << "leaving the app out too would leave nothing to hear";
  EXPECT_TRUE(mic.isEnabled()) << "a source left out can always come back";
  click("sound.listen.leaveout.mic");
  EXPECT_TRUE(rig->soundPage().leftOut().empty());
  EXPECT_TRUE(app.isEnabled());

  slide("sound.listen.volume", 250);
  // 250 steps of the slider come to 0.25, a thousandth for each step. Listening is still off, so
  // the studio has to keep the value until it starts.
  EXPECT_DOUBLE_EQ(rig->soundPage().volume(), 0.25);
  click("sound.listen");
  EXPECT_TRUE(rig->soundPage().listening());
  EXPECT_EQ(named<QSlider>("sound.listen.volume").value(), 250);
}

// The choices are written before open(), so the studio meets them as stored values and not as
// changes made on the page.
TEST_F(SoundListeningTest, StoredListeningChoicesOutOfRangeShowAsTheirNearestEnds) {
  SetupStore::UserDefaultsPreferences preferences(defaults);
  // A volume of 50 lies far above full, so the slider must stand at its top step.
  ASSERT_TRUE(preferences.set(std::string("50"), Studio::SoundActions::volumeKey));
  // The inner quotes are part of the stored text. It names an output that the server does not
  // have, so the list shows no choice and listening is refused.
  ASSERT_TRUE(preferences.set(std::string("\"unplugged\""), Studio::SoundActions::outputKey));
  open(everyKind());
  showPage();
  EXPECT_EQ(named<QSlider>("sound.listen.volume").value(),
            QovVovividir::ListenSettings::volumeSteps);
  EXPECT_EQ(named<QComboBox>("sound.listen.output").currentIndex(), -1);
  click("sound.listen");
  EXPECT_EQ(said(), std::optional<std::string>("That sound output is not connected."));
}

}  // namespace
