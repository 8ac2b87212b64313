/*
 * Follows newly plugged devices until they are saved inputs, and checks the choices offered for
 * adding a source. Both tests start from the same two cameras and two microphones, of which video0
 * and desk already belong to inputs. One test adds what is offered and looks for it in the input
 * list, the scene, the sound page and the store; the other only asks for the choices, which arrive
 * through a callback on the main queue.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "InputKit/Runtime/DeviceCatalog.h"
#include "InputKit/Runtime/UdevTestbed.h"
#include "Studio/Inputs/DeviceListing.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "../Support/CatalogueDevices.h"
#include "../Support/InputActionsFixture.h"

namespace {

using namespace InputActionsFixtures;
using Studio::LayerListing;
using Studio::PluggedDevice;
using Choices = InputActions::Choices;

// A computer with the church's camera video0 and a new one, and the sound desk with a new
// microphone beside it, as udev and the sound server tell the device catalogue of them.
class PluggedDevicesTest : public InputActionsTest {
 protected:
  void SetUp() override {
    // Without the mock, udev would list the computer's own devices. A fatal failure in SetUp makes
    // gtest skip the test's body.
    ASSERT_TRUE(InputKitTests::UdevTestbed::isMocked()) << "run under tools/umockdev-run.sh";
    ASSERT_EQ(sound.failure(), "");
    InputActionsTest::SetUp();
    for (const char* camera : {"video0", "video5"}) {
      StudioFixtures::addCamera(testbed, camera, std::string("Camera ") + camera);
    }
    for (const char* input : {"desk", "lectern"}) {
      ASSERT_EQ(StudioFixtures::addMicrophone(sound, input), "");
    }
  }

  InputKitTests::UdevTestbed testbed;
  TestSupport::PulseAudioDaemon sound{"tessary_plugged", 48000};
  // The catalogue exists before SetUp plugs anything in, so the tests rely on it noticing devices
  // that come later.
  InputKit::DeviceCatalog catalog{InputKit::DeviceCatalog::Sessions{sound.server(), ":4711"}};
};

TEST_F(PluggedDevicesTest, OffersTheDevicesNoInputUsesAndAddsThem) {
  const Studio::CatalogDeviceListing devices(catalog);
  std::vector<std::string> offered;
  for (const PluggedDevice& each : actions->plugged(devices)) offered.push_back(each.id());
  ASSERT_EQ(offered, (std::vector<std::string>{"video5", "lectern"}));

  // The loop asks for the plugged devices once, before the first add; the call after it must then
  // find none left.
  for (const PluggedDevice& each : actions->plugged(devices)) {
    actions->add(each, LayerListing::next(SceneID("notices")));
  }
  EXPECT_TRUE(actions->plugged(devices).empty());
  // Devices are added in the order offered, video5 and then lectern, so the camera is the last
  // input but one and the microphone the last.
  const SavedInput& camera = actions->all()[actions->all().size() - 2];
  const SavedInput& microphone = actions->all().back();
  EXPECT_EQ(camera.name, "Camera video5");
  EXPECT_EQ(microphone.name, "lectern mic");
  EXPECT_EQ(microphone.channels, 1);
  // The camera becomes the front layer of the scene, while the microphone is looked for among the
  // sound sources.
  EXPECT_EQ(scene("notices").layers.front().content, SceneCore::LayerContent::picture(camera.source()));
  EXPECT_TRUE(controller().sound().sources.contains(microphone.source()));
  EXPECT_EQ(stored(), actions->all());
}

TEST_F(PluggedDevicesTest, TheAddSourceChoicesAreTheDevicesNoInputUsesWithTheirChannels) {
  // Loaded here and not in SetUp, because the other test expects exactly video5 and lectern to be
  // offered.
  ASSERT_EQ(sound.loadModule("module-remap-source",
                             "master=" + sound.monitor() +
                                 " source_name=choir channels=2 channel_map=front-left,front-right"
                                 " source_properties='device.description=\"Choir feed\"'"),
            "");
  const Studio::CatalogDeviceListing devices(catalog);
  const auto choicesOf = [&](Kind kind) {
    std::optional<Choices> answer;
    InputActions::choices(kind, actions->usedDevices(), devices, InputKit::NDIRuntime(std::nullopt),
                          main, main, [&](Choices offered) { answer = std::move(offered); });
    // The answer comes by way of the main queue, which has to be run for the callback to be
    // called.
    EXPECT_TRUE(RunnerFixtures::eventually(main, [&] { return answer.has_value(); }));
    return answer.value_or(Choices{});
  };
  using InputKit::SoundChannels;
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
