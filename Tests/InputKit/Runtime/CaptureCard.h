#pragma once

#include <string>

#include "InputKit/Runtime/UdevTestbed.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"

// A USB capture card with a serial number and a sound card of its own, as udev lists it, and
// its sound as the sound server would list it.
namespace InputKitTests {

// Where the card's parts sit in sysfs.
struct CaptureCard {
  std::string device;   // the USB device
  std::string capture;  // the interface its capture nodes hang below
  std::string sound;    // its sound card
};

inline CaptureCard addCaptureCard(UdevTestbed& testbed) {
  CaptureCard card;
  card.device = testbed.add("usb", "1-2", "",
                            {{"idVendor", "0fd9"},
                             {"idProduct", "0066"},
                             {"serial", "0004560D4B000"},
                             {"product", "Cam Link 4K"},
                             {"busnum", "1"},
                             {"devpath", "2"}},
                            {{"DEVTYPE", "usb_device"}});
  card.capture = testbed.add("usb", "1-2:1.0", card.device, {}, {{"DEVTYPE", "usb_interface"}});
  const std::string audio =
      testbed.add("usb", "1-2:1.2", card.device, {}, {{"DEVTYPE", "usb_interface"}});
  card.sound = testbed.add("sound", "card1", audio, {{"id", "Link"}}, {});
  return card;
}

// The card's sound as the sound input "cam_link_sound"; the daemon's failure, empty when added.
inline std::string addCardSound(const TestSupport::PulseAudioDaemon& server,
                                const CaptureCard& card) {
  return server.loadModule("module-remap-source",
                           "master=" + server.monitor() +
                               " source_name=cam_link_sound source_properties='"
                               "device.description=\"Cam Link 4K Audio\" device.bus=usb"
                               " sysfs.path=" +
                               card.sound.substr(4) + "'");
}

}  // namespace InputKitTests
