/*
 * Checks which input class the application's maker builds for each kind of source, and that the
 * configuration, role and NDI folder reach the input made. Most of this needs no start, since
 * making an input only builds it and casting shows its class. Camera and screen inputs are also
 * started with identifiers that match no device, and the sentences they fail with show that the
 * real drivers were asked. Each start and stop is waited for through a promise, as completions may
 * come from another thread.
 */
#include "InputKit/Runtime/DeviceInputs.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

#include "../StillSink.h"
#include "InputKit/Adapters/AppSound/AppSoundInput.h"
#include "InputKit/Adapters/File/FileInput.h"
#include "InputKit/Adapters/Image/ImageInput.h"
#include "InputKit/Adapters/NDI/NDIInput.h"
#include "InputKit/Adapters/Page/PageSound.h"
#include "InputKit/Adapters/Page/WebPageInput.h"
#include "InputKit/Adapters/Pages/PagesInput.h"
#include "InputKit/Runtime/DeviceInput.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace {

using InputKit::DeviceInputs;
using InputKit::InputConfig;
using InputKit::InputRole;
using StreamBase::InputHealth;

// Shared by all inputs here, which is fine because they are made one by one without a runtime that
// would tell them apart by key.
const StreamBase::InputKey key{StreamBase::SourceID{"source"}, 0};

struct Everywhere final : InputKit::DevicePresence, InputKit::PermissionCheck {
  bool isPresent(const std::string&, InputKit::DeviceKind) const override { return true; }
  bool isAllowed(StreamBase::Permission) const override { return true; }
};

// Built on first use and kept until the program ends, so it outlives every maker and input given a
// reference to it. No test here drains it, so the healths awaited below must arrive without its
// help.
Platform::ManualMainQueue& mainQueue() {
  static Platform::ManualMainQueue main;
  return main;
}

// The NDI runtime of a folder without the library.
const std::string noNdiRuntime = "/nonexistent/lib/tessary";

DeviceInputs maker() {
  // One object serves as both presence and permission check and says yes to everything, so a
  // failure has to come from the driver itself.
  const auto everywhere = std::make_shared<Everywhere>();
  return DeviceInputs(
      std::make_shared<SoundKit::SoundEngine>(SoundKit::SoundSettings{StreamBase::Gain::unity, {}}),
      StreamBase::CanvasSize::hd, everywhere, everywhere, mainQueue(), {},
      InputKit::NDIRuntime(noNdiRuntime));
}

// The healths an input tells from its start until it has told `count` of them.
std::vector<InputHealth> toldAfterStart(InputKit::Input& input, std::size_t count) {
  const auto sink = std::make_shared<InputKitTesting::StillSink>();
  std::promise<void> started;
  input.start(sink, [&] { started.set_value(); });
  started.get_future().wait();
  // Only an expectation, so an input that tells too little is still stopped before its sink and
  // promises go away.
  EXPECT_TRUE(sink->waitForHealths(count));
  std::promise<void> stopped;
  input.stop([&] { stopped.set_value(); });
  // The lambda refers to a local promise, so the function must not return before stop has
  // completed. Reading the healths after that also catches anything told while stopping.
  stopped.get_future().wait();
  return sink->healths();
}

// Each source's input, once started, is starting and then failed with the sentence.
void expectEachFails(DeviceInputs& inputs,
                     const std::vector<std::pair<InputConfig, std::string>>& cases) {
  for (const auto& [config, sentence] : cases) {
    const auto input = inputs.make(key, config);
    ASSERT_NE(input, nullptr);
    // The whole list is compared, so a missing, repeated or extra health fails as surely as a
    // wrong sentence.
    EXPECT_EQ(toldAfterStart(*input, 2),
              (std::vector{InputHealth::starting(), InputHealth::failed(sentence)}))
        << config.name();
  }
}

// A cast to the wrong class gives null, so each check also proves the class. Where the input
// exposes its settings, they are compared too, to show that the configuration was passed on
// unchanged.
TEST(DeviceInputs, EachKindOfSourceBecomesAnInputOfItsClass) {
  DeviceInputs inputs = maker();
  const auto picture = std::dynamic_pointer_cast<InputKit::ImageInput>(
      inputs.make(key, InputConfig::image(Platform::Url("file:///a.png"))));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->url(), Platform::Url("file:///a.png"));
  EXPECT_EQ(picture->key(), key);

  const auto deck = std::dynamic_pointer_cast<InputKit::PagesInput>(
      inputs.make(key, InputConfig(InputKit::PagesConfig::pdf(Platform::Url("file:///a.pdf")))));
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(deck->config(), InputKit::PagesConfig::pdf(Platform::Url("file:///a.pdf")));

  // Cameras, sound devices and screens share one input class, so the cast alone cannot tell which
  // driver is behind it; the next test finds that out for two of them.
  const std::vector<InputConfig> devices = {
      InputConfig(InputKit::CameraConfig{"usb-1", "Front camera"}),
      InputConfig(
          InputKit::SoundDeviceConfig{"alsa-2", "Sound desk", InputKit::SoundChannels::pair(1)}),
      InputConfig(InputKit::ScreenConfig{"HDMI-1", "Projector"})};
  for (const InputConfig& config : devices) {
    EXPECT_NE(std::dynamic_pointer_cast<InputKit::DeviceInput>(inputs.make(key, config)), nullptr)
        << config.name();
  }
  EXPECT_NE(std::dynamic_pointer_cast<InputKit::FileInput>(inputs.make(
                key, InputConfig(InputKit::FileConfig{Platform::Url("file:///walk-in.mp4"),
                                                      InputKit::FileConfig::AtEnd::loop}))),
            nullptr);
  const auto app = inputs.make(
      key, InputConfig(InputKit::AppSoundConfig{"org.example.player", "Player", false}));
  EXPECT_NE(std::dynamic_pointer_cast<InputKit::AppSoundInput>(app), nullptr);

  const auto page = std::dynamic_pointer_cast<InputKit::WebPageInput>(
      inputs.make(key, InputConfig(InputKit::WebPageConfig(Platform::Url("https://example.com/"),
                                                           1280, 720, std::nullopt))));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->traits().browsable);
  EXPECT_NE(inputs.pages(), nullptr);
  // Each call must return the same object: hearPageHere() below writes its choice there, and a
  // fresh one would not know it.
  EXPECT_EQ(inputs.pages(), inputs.pages());
  inputs.hearPageHere(key.id);
  EXPECT_EQ(inputs.pages()->heardHere(), key.id);

  const auto ndi = std::dynamic_pointer_cast<InputKit::NDIInput>(
      inputs.make(key, InputConfig(InputKit::NDIConfig{"HALL-PC (Cam 1)"})));
  ASSERT_NE(ndi, nullptr);
  EXPECT_EQ(ndi->source(), "HALL-PC (Cam 1)");
  // The folder holds no library, yet the input is made and carries the path, so making one does
  // not depend on NDI being installed.
  EXPECT_EQ(ndi->runtime().frameworks, noNdiRuntime);
}

TEST(DeviceInputs, CamerasAndScreensAreOpenedByTheirDrivers) {
  // No camera of that id is plugged in and no display of that id is connected here: the
  // drivers' own sentences tell so.
  const std::vector<std::pair<InputConfig, std::string>> devices = {
      {InputConfig(InputKit::CameraConfig{"usb-1", "Front camera"}),
       "Front camera could not be found."},
      {InputConfig(InputKit::ScreenConfig{"HDMI-1", "Projector"}), "Projector is not connected."}};
  DeviceInputs inputs = maker();
  expectEachFails(inputs, devices);
  // The camera was never opened, so there is no chosen format to report.
  EXPECT_EQ(inputs.chosenFormat("usb-1", InputRole::camera), std::nullopt);
}

// Opacity and the alpha trait have to be opposites: the switcher's input is opaque and offers no
// alpha, the camera's is the reverse. Asking without a role must give the same as the camera's
// role.
TEST(DeviceInputs, AnNdiSourceIsOpaqueInTheSwitchersRoleOnly) {
  DeviceInputs inputs = maker();
  const InputConfig ndi(InputKit::NDIConfig{"HALL-PC (Cam 1)"});
  const auto switcher =
      std::dynamic_pointer_cast<InputKit::NDIInput>(inputs.make(key, ndi, InputRole::switcher));
  const auto camera =
      std::dynamic_pointer_cast<InputKit::NDIInput>(inputs.make(key, ndi, InputRole::camera));
  const auto plain = std::dynamic_pointer_cast<InputKit::NDIInput>(inputs.make(key, ndi));
  ASSERT_TRUE(switcher && camera && plain);
  EXPECT_TRUE(switcher->opaque());
  EXPECT_FALSE(switcher->traits().alpha);
  EXPECT_FALSE(camera->opaque());
  EXPECT_TRUE(camera->traits().alpha);
  EXPECT_FALSE(plain->opaque());
  EXPECT_TRUE(plain->traits().alpha);
}

}  // namespace
