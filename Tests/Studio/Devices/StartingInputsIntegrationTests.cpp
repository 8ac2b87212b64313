#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputKit/Runtime/DeviceCatalog.h"
#include "InputKit/Runtime/UdevTestbed.h"
#include "Studio/Inputs/DeviceListing.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"

namespace {

using Studio::SavedInput;
using Studio::SavedInputs;

// A first run on a computer with two cameras and three sound inputs, as udev and the sound
// server tell the device catalogue of them.
TEST(StartingInputs, TakeTheFirstCameraAndTheFirstSoundInputOfTheCatalogue) {
  InputKitTests::UdevTestbed testbed;
  ASSERT_TRUE(InputKitTests::UdevTestbed::isMocked()) << "run under tools/umockdev-run.sh";
  TestSupport::PulseAudioDaemon sound{"tessary_starting", 48000};
  ASSERT_EQ(sound.failure(), "");
  for (const char* camera : {"video0", "video1"}) {
    testbed.add("video4linux", camera, "",
                {{"name", std::string(camera) == "video0" ? "Pulpit Camera" : "Balcony Camera"}},
                {{"DEVNAME", std::string("/dev/") + camera}, {"ID_V4L_CAPABILITIES", ":capture:"}});
  }
  for (const char* input : {"desk", "lectern", "choir"}) {
    ASSERT_EQ(sound.loadModule("module-remap-source",
                               "master=" + sound.monitor() + " source_name=" + input +
                                   " channels=1 channel_map=mono source_properties="
                                   "'device.description=\"" +
                                   std::string(input) + " mic\"'"),
              "");
  }
  const InputKit::DeviceCatalog catalog{InputKit::DeviceCatalog::Sessions{sound.server(), ":4711"}};

  SavedInputs::List list = SavedInputs::starting(Studio::CatalogDeviceListing(catalog));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_NE(list[0].id, list[1].id);
  for (SavedInput& record : list) record.id.clear();
  EXPECT_EQ(list, (SavedInputs::List{SavedInput{.name = "Pulpit Camera",
                                                .kind = SavedInput::Kind::camera,
                                                .deviceID = "video0",
                                                .deviceName = "Pulpit Camera"},
                                     SavedInput{.name = "desk mic",
                                                .kind = SavedInput::Kind::sound,
                                                .deviceID = "desk",
                                                .deviceName = "desk mic",
                                                .channels = 1}}));
}

}  // namespace
