/*
 * Feeds scripted pictures to the switcher's input at three rates and checks which of them bring up
 * the frame rate line under the switching question. Each pass starts a fresh studio on answers
 * saved beforehand, so the page opens with the switcher already chosen and its monitor showing.
 * Pictures go to the newest running input, the main loop's time is moved on by hand, and the line
 * is compared with the studio's own wording for the same rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "QovVovividir/Prepare/FirstRun/FrameRateNote.h"
#include "SetupQuestionsFixture.h"
#include "Studio/Setup/SetupWords.h"

namespace {

using namespace SetupQuestionsFixtures;

class SetupQuestionsFrameRateTest : public SetupQuestionsTest {
 protected:
  // The church whose front camera is its switcher, asked on the Prepare page.
  void openWithSwitcher() {
    Studio::SavedInputs::List inputs = churchInputs();
    inputs[0].who =
        InputKit::SavedSource{InputKit::InputRole::switcher, std::nullopt, std::nullopt};
    // Saved before the church opens, so that the studio starts on these answers and the question
    // needs no press.
    ASSERT_TRUE(Answers::save(
        Answers{.switching = Switching::switcher, .picture = SourceID("camA")}, *store()));
    openChurch(std::nullopt, inputs);
    ask(1, false);
    ASSERT_TRUE(eventually([&] {
      const auto input = running();
      return input != nullptr && input->started && !input->stopped;
    }));
  }

  // The newest input made for the front camera, whatever its key's generation.
  std::shared_ptr<EngineFixtures::ScriptedInput> running() const {
    for (auto each = maker->made.rbegin(); each != maker->made.rend(); ++each) {
      if ((*each)->key().id == SourceID("camA")) return *each;
    }
    return nullptr;
  }

  // Three seconds of the switcher's pictures at that rate, stamped as they would arrive.
  void deliver(double rate) {
    const auto input = running();
    // Rounded, not cut: 29.97 gives 3 × 29.97 = 89.91 and so 90 pictures, where a plain cast would
    // give 89.
    for (int frame = 0; frame < static_cast<int>(std::lround(3 * rate)); ++frame) {
      input->deliver(100 + frame / rate);
    }
  }
};

TEST_F(SetupQuestionsFrameRateTest, OnlyARateTheProgrammeShowsUnevenlyGetsTheNoteWithinASecond) {
  struct Case {
    const char* name;
    double rate;
    bool noted;
  };
  for (const Case& c :
       {Case{"25", 25, true}, Case{"30", 30, false}, Case{"29.97", 30000.0 / 1001, false}}) {
    SCOPED_TRACE(c.name);
    // The view is built on the rig, so it has to go before the rig is shut down and released.
    view.reset();
    if (rig) rig->shutdown();
    rig.reset();
    openWithSwitcher();
    ASSERT_TRUE(shown("firstrun.monitor"));
    EXPECT_EQ(line("firstrun.framerate"), "") << "nothing measured yet";

    deliver(c.rate);
    main.advance(1);
    settle();
    const std::optional<std::string> expected = Studio::SetupWords::frameRate(c.rate);
    ASSERT_EQ(expected.has_value(), c.noted);
    EXPECT_EQ(line("firstrun.framerate").toStdString(), expected.value_or(""));
    if (c.noted) {
      EXPECT_EQ(the<QovVovividir::WrappedText>("firstrun.framerate").width(), 384);
      grab("switching-framerate-note");
    }
  }
}

}  // namespace
