/*
 * Runs `DeviceCatalog` against a mocked udev tree, a private PulseAudio daemon and, for screens,
 * an Xvfb server. `SetUp` plugs in the devices, and the tests then compare ids, identities and the
 * ties between picture and sound with what was plugged in. The lists are compared whole, so their
 * order counts as well.
 */
#include "InputKit/Runtime/DeviceCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputKit/Runtime/CaptureCard.h"
#include "InputKit/Runtime/USBDevices.h"
#include "InputKit/Runtime/UdevTestbed.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/X11/XvfbServer.h"

namespace {

using InputKit::DeviceCatalog;
using InputKit::DeviceIdentity;
using InputKit::DeviceInfo;
using InputKit::DeviceKind;
using InputKit::USBDevices;
using Strings = std::vector<std::string>;

// These ids are the last parts of the links that udev makes for a capture node. `SetUp` builds the
// links from the same constants, so the two cannot drift apart.
const std::string cardByID = "usb-Elgato_Cam_Link_4K_0004560D4B000-video-index0";
const std::string twinByPath = "pci-0000:00:14.0-usb-0:3:1.0-video-index0";
// The last number is the place on the bus: bus 1 in the top byte, then one hex digit for each
// port. Port 2 gives 0x01200000, and the twin on port 3 gives 0x01300000.
const DeviceIdentity cardIdentity{"0004560D4B000", 0x0fd9, 0x0066, "Cam Link 4K", 0x01200000};

// Two capture cards of one model, one with a serial number and its own sound, one without;
// a camera that is not on USB; and a USB device whose attributes make no sense.
class DeviceCatalogTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in `SetUp` keeps the test body from running, so without the mock no test
    // goes on to compare devices.
    ASSERT_TRUE(InputKitTests::UdevTestbed::isMocked()) << "run under tools/umockdev-run.sh";
    ASSERT_EQ(sound.failure(), "");
    const InputKitTests::CaptureCard added = InputKitTests::addCaptureCard(testbed);
    // The USB device's path is kept so that a test can unplug the card later.
    card = added.device;
    cardSound = added.sound;
    const std::string& video = added.capture;
    // This node has a link by id and one by path. The id holds the serial number, so it stays the
    // same in another port and is the one expected.
    testbed.add("video4linux", "video0", video, {{"name", "Cam Link 4K: Cam Link 4K"}},
                {{"DEVNAME", "/dev/video0"},
                 {"ID_V4L_CAPABILITIES", ":capture:"},
                 {"DEVLINKS", "/dev/v4l/by-id/" + cardByID +
                                  " /dev/v4l/by-path/pci-0000:00:14.0-usb-0:2:1.0-video-index0"}});
    // The second node of the same card lists no capture capability, so it must not show up as a
    // camera.
    testbed.add("video4linux", "video1", video, {{"name", "Cam Link 4K: Cam Link 4K"}},
                {{"DEVNAME", "/dev/video1"}, {"ID_V4L_CAPABILITIES", ":"}});

    const std::string twin = testbed.add("usb", "1-3", "",
                                         {{"idVendor", "0fd9"},
                                          {"idProduct", "0066"},
                                          {"product", "Cam Link 4K"},
                                          {"busnum", "1"},
                                          {"devpath", "3"}},
                                         {{"DEVTYPE", "usb_device"}});
    // Without a serial number the link by id would be the same for any card of this model. The
    // link by path tells them apart, so the catalogue is expected to use that.
    testbed.add(
        "video4linux", "video2", twin, {{"name", "Cam Link 4K: Cam Link 4K"}},
        {{"DEVNAME", "/dev/video2"},
         {"ID_V4L_CAPABILITIES", ":capture:"},
         {"DEVLINKS",
          "/dev/v4l/by-id/usb-Elgato_Cam_Link_4K-video-index0 /dev/v4l/by-path/" + twinByPath}});

    // With no parent and no links, the kernel's name is all that is left to serve as the id.
    testbed.add("video4linux", "video3", "", {{"name", "Integrated Camera"}},
                {{"DEVNAME", "/dev/video3"}, {"ID_V4L_CAPABILITIES", ":capture:"}});
    // Every value is unusable in its own way: "zzzz" is not hexadecimal, 12345 needs more than 16
    // bits, the serial holds control characters, the bus is no number, and port 16 does not fit
    // one hex digit. The device must still be listed, with these fields empty.
    testbed.add("usb", "2-1", "",
                {{"idVendor", "zzzz"},
                 {"idProduct", "12345"},
                 {"serial", "\x01\x02"},
                 {"busnum", "x"},
                 {"devpath", "1.16"}},
                {{"DEVTYPE", "usb_device"}});

    // The card's sound as the sound server names it, and a sound desk beside it.
    ASSERT_EQ(InputKitTests::addCardSound(sound, added), "");
    // The desk names no USB device, so it can have neither an identity nor a linked camera.
    ASSERT_EQ(sound.loadModule("module-remap-source", "master=" + sound.monitor() +
                                                          " source_name=desk channels=1"
                                                          " channel_map=mono source_properties="
                                                          "'device.description=\"Sound desk\"'"),
              "");
  }

  InputKitTests::UdevTestbed testbed;
  TestSupport::PulseAudioDaemon sound{"tessary_catalogue", 48000};
  // `sound` must be declared first, because its address is needed here. The catalogue is built
  // before `SetUp` adds any device, so the tests also rely on it looking devices up after it was
  // built.
  DeviceCatalog catalog{DeviceCatalog::Sessions{sound.server(), ":4711"}};
  std::string card;
  std::string cardSound;
};

TEST_F(DeviceCatalogTest, ListsCaptureNodesByTheirLastingIds) {
  EXPECT_EQ(catalog.devices(DeviceKind::camera),
            (std::vector<DeviceInfo>{
                {cardByID, "Cam Link 4K: Cam Link 4K", DeviceKind::camera, true, 0},
                {twinByPath, "Cam Link 4K: Cam Link 4K", DeviceKind::camera, true, 0},
                {"video3", "Integrated Camera", DeviceKind::camera, false, 0}}));
  EXPECT_TRUE(catalog.isPresent(cardByID, DeviceKind::camera));
  EXPECT_TRUE(catalog.isPresent("video3", DeviceKind::camera));
  EXPECT_FALSE(catalog.isPresent("video1", DeviceKind::camera));  // metadata, no pictures
  // The id exists but belongs to a camera, so asking for it as a sound finds nothing.
  EXPECT_FALSE(catalog.isPresent(cardByID, DeviceKind::sound));
}

TEST_F(DeviceCatalogTest, ReadsTheIdentityOfEveryUsbDevice) {
  // Only whole devices are expected, although the tree also holds the card's USB interfaces.
  EXPECT_EQ(USBDevices::all(), (std::vector<DeviceIdentity>{
                                   cardIdentity,
                                   {std::nullopt, 0x0fd9, 0x0066, "Cam Link 4K", 0x01300000},
                                   {std::nullopt, std::nullopt, std::nullopt, "", std::nullopt}}));
  EXPECT_EQ(catalog.identity(cardByID, DeviceKind::camera), cardIdentity);
  EXPECT_EQ(catalog.identity(twinByPath, DeviceKind::camera)->location, 0x01300000u);
  EXPECT_EQ(catalog.identity("video3", DeviceKind::camera), std::nullopt);
  EXPECT_EQ(catalog.identity("nothing", DeviceKind::camera), std::nullopt);
  EXPECT_EQ(catalog.identity(cardByID, DeviceKind::screen), std::nullopt);
}

TEST_F(DeviceCatalogTest, TiesTheCardsSoundToItsPicture) {
  const std::vector<DeviceInfo> inputs = catalog.devices(DeviceKind::sound);
  // The number at the end is the channel count, two for the card and one for the desk; for cameras
  // and screens it is zero.
  EXPECT_EQ(inputs, (std::vector<DeviceInfo>{
                        {"cam_link_sound", "Cam Link 4K Audio", DeviceKind::sound, true, 2},
                        {"desk", "Sound desk", DeviceKind::sound, false, 1}}));
  EXPECT_EQ(catalog.identity("cam_link_sound", DeviceKind::sound), cardIdentity);
  EXPECT_EQ(catalog.identity("desk", DeviceKind::sound), std::nullopt);
  // Picture and sound hang below different interfaces of one USB device, and that shared parent
  // ties them. The twin has the same model name but another parent, so it gets no sound.
  EXPECT_EQ(catalog.linkedSounds(cardByID), Strings{"cam_link_sound"});
  EXPECT_EQ(catalog.linkedSounds(twinByPath), Strings{});
  EXPECT_EQ(catalog.linkedSounds("video3"), Strings{});
  EXPECT_EQ(catalog.linkedSounds("nothing"), Strings{});
  EXPECT_EQ(catalog.pairedSound(cardByID, inputs), inputs[0]);
  EXPECT_EQ(catalog.pairedSound(twinByPath, inputs), std::nullopt);
  EXPECT_TRUE(catalog.isPresent("desk", DeviceKind::sound));
  // The daemon's monitor is a source too, but it carries played sound and is not offered as an
  // input.
  EXPECT_FALSE(catalog.isPresent(sound.monitor(), DeviceKind::sound));
}

TEST_F(DeviceCatalogTest, ForgetsAnUnpluggedCard) {
  // Removing the USB device must take its capture nodes along, leaving the twin and the camera
  // that is not on USB.
  testbed.remove(card);
  EXPECT_FALSE(catalog.isPresent(cardByID, DeviceKind::camera));
  EXPECT_EQ(catalog.devices(DeviceKind::camera).size(), 2u);
  EXPECT_EQ(catalog.identity(cardByID, DeviceKind::camera), std::nullopt);
  EXPECT_EQ(catalog.linkedSounds(cardByID), Strings{});
  // The sound server still has this source, but the device its path pointed to is gone, so there
  // is no identity to find.
  EXPECT_EQ(catalog.identity("cam_link_sound", DeviceKind::sound), std::nullopt);
  EXPECT_EQ(USBDevices::all().size(), 2u);
}

TEST_F(DeviceCatalogTest, ListsTheScreensOfTheXServer) {
  // The fixture's display, :4711, has no server to answer, which must give an empty list and not a
  // failure.
  EXPECT_TRUE(catalog.devices(DeviceKind::screen).empty());
  TestSupport::XvfbServer server(1920, 1080);
  ASSERT_EQ(server.failure(), "");
  const DeviceCatalog onScreen(DeviceCatalog::Sessions{sound.server(), server.display()});
  EXPECT_EQ(onScreen.devices(DeviceKind::screen),
            (std::vector<DeviceInfo>{
                {"screen", "Display 1 (1920 \u00D7 1080)", DeviceKind::screen, false, 0}}));
  EXPECT_TRUE(onScreen.isPresent("screen", DeviceKind::screen));
  // Each catalogue asks only the display it was given, so the new server does not appear in the
  // first one.
  EXPECT_FALSE(catalog.isPresent("screen", DeviceKind::screen));
}

}  // namespace
