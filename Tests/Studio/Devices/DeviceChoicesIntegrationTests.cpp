/*
 * Checks which devices are offered for a new input: those plugged in, less those a saved input
 * already uses. The fixture plugs cameras into a mocked udev and sound inputs into a PulseAudio
 * daemon, a device catalogue reads both, and the choices come back through a callback on the main
 * queue. video0 and desk are plugged in too, and must be missing from the answers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../Support/CatalogueDevices.h"
#include "../Support/InputActionsFixture.h"
#include "InputKit/Runtime/DeviceCatalog.h"
#include "InputKit/Runtime/UdevTestbed.h"
#include "Studio/Inputs/DeviceListing.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"

namespace {

using namespace InputActionsFixtures;
using InputKit::SoundChannels;
using Choices = InputActions::Choices;

// The church's camera video0 and sound desk plugged in beside a new camera, a new microphone
// and a new two-channel choir feed, as udev and the sound server tell the device catalogue.
class DeviceChoicesTest : public InputActionsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InputKitTests::UdevTestbed::isMocked()) << "run under tools/umockdev-run.sh";
    ASSERT_EQ(sound.failure(), "");
    InputActionsTest::SetUp();
    for (const char* camera : {"video0", "video5"}) {
      StudioFixtures::addCamera(testbed, camera, std::string("Camera ") + camera);
    }
    for (const char* input : {"desk", "lectern"}) {
      ASSERT_EQ(StudioFixtures::addMicrophone(sound, input), "");
    }
    // This source repeats the daemon's monitor on two channels, so it is expected as pair(1),
    // channels 1 and 2, where the lectern is mono(1).
    ASSERT_EQ(
        sound.loadModule("module-remap-source",
                         "master=" + sound.monitor() +
                             " source_name=choir channels=2 channel_map=front-left,front-right"
                             " source_properties='device.description=\"Choir feed\"'"),
        "");
  }

  // Runs the main queue until the callback has answered. If it never does, the expectation fails
  // and an empty list is returned, so no empty optional is read.
  Choices choicesOf(Kind kind) {
    std::optional<Choices> answer;
    InputActions::choices(kind, actions->usedDevices(), devices, InputKit::NDIRuntime(std::nullopt),
                          main, main, [&](Choices offered) { answer = std::move(offered); });
    EXPECT_TRUE(RunnerFixtures::eventually(main, [&] { return answer.has_value(); }));
    return answer.value_or(Choices{});
  }

  InputKitTests::UdevTestbed testbed;
  TestSupport::PulseAudioDaemon sound{"tessary_choices", 48000};
  // Declared after the daemon because it needs sound.server(); it is also destroyed first, while
  // the daemon still runs.
  InputKit::DeviceCatalog catalog{InputKit::DeviceCatalog::Sessions{sound.server(), ":4711"}};
  const Studio::CatalogDeviceListing devices{catalog};
};

TEST_F(DeviceChoicesTest, OnlyDevicesNoInputUsesAreOfferedWithTheirChannels) {
  EXPECT_EQ(
      choicesOf(Kind::camera),
      (Choices{{"Camera video5", "Camera", InputKit::CameraConfig{"video5", "Camera video5"}}}));
  EXPECT_EQ(
      choicesOf(Kind::sound),
      (Choices{{"lectern mic", "Sound only, channel 1",
                InputKit::SoundDeviceConfig{"lectern", "lectern mic", SoundChannels::mono(1)}},
               {"Choir feed", "Sound only, channels 1 and 2",
                InputKit::SoundDeviceConfig{"choir", "Choir feed", SoundChannels::pair(1)}}}));
}

}  // namespace
