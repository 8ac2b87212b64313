/*
 * Checks the inputs a first run starts with: one camera and one sound input, though more of both
 * are plugged in. The devices go into a mocked udev and a PulseAudio daemon, the catalogue lists
 * them, and the starting list is made from that listing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputKit/Runtime/DeviceCatalog.h"
#include "InputKit/Runtime/UdevTestbed.h"
#include "Studio/Inputs/DeviceListing.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "../Support/CatalogueDevices.h"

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
  StudioFixtures::addCamera(testbed, "video0", "Pulpit Camera");
  StudioFixtures::addCamera(testbed, "video1", "Balcony Camera");
  for (const char* input : {"desk", "lectern", "choir"}) {
    ASSERT_EQ(StudioFixtures::addMicrophone(sound, input), "");
  }
  // Built only after the devices are plugged in, and after the daemon whose server it is given.
  const InputKit::DeviceCatalog catalog{InputKit::DeviceCatalog::Sessions{sound.server(), ":4711"}};

  SavedInputs::List list = SavedInputs::starting(Studio::CatalogDeviceListing(catalog));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_NE(list[0].id, list[1].id);
  // The ids need only differ from each other. Clearing them lets the records equal expected ones
  // that name no id.
  for (SavedInput& record : list) record.id.clear();
  // Of video0 and video1 only video0 is taken, and of desk, lectern and choir only desk, on one
  // channel. Each record is named after its device.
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
