#pragma once

#include <string>

#include "InputKit/Runtime/UdevTestbed.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"

// Devices for the device catalogue to find: capture nodes on a udev testbed and sound inputs on
// a sound server of the test's own.
namespace StudioFixtures {

// A video capture node named as given, with nothing above it.
inline void addCamera(InputKitTests::UdevTestbed& testbed, const std::string& node,
                      const std::string& name) {
  testbed.add("video4linux", node, "", {{"name", name}},
              {{"DEVNAME", "/dev/" + node}, {"ID_V4L_CAPABILITIES", ":capture:"}});
}

// A mono sound input of that id, described as the id followed by " mic"; the daemon's failure,
// empty when it was added.
inline std::string addMicrophone(const TestSupport::PulseAudioDaemon& sound,
                                 const std::string& id) {
  return sound.loadModule("module-remap-source",
                          "master=" + sound.monitor() + " source_name=" + id +
                              " channels=1 channel_map=mono source_properties="
                              "'device.description=\"" +
                              id + " mic\"'");
}

}  // namespace StudioFixtures
