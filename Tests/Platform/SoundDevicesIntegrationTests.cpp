/*
 * Asks for sound inputs from a PulseAudio daemon run for the test, from an address where nothing
 * listens, and from a socket that never replies. In the first test sources are added by loading
 * modules while one SoundDevices object stays in use, so its later answers must show the server's
 * new state. The other two tests also bound the time an answer may take.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "Platform/Audio/SoundDevices.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::SoundDevice;
using Platform::SoundDevices;

TEST(SoundDevicesOnPulseAudio, ListsSourcesButNotTheMonitorsOfOutputs) {
  TestSupport::PulseAudioDaemon daemon("tessary_sound_devices", 48000);
  ASSERT_EQ(daemon.failure(), "");
  const SoundDevices sound(daemon.server());
  // No source but an output's monitor is expected yet, and that one is neither listed nor found by
  // its name.
  EXPECT_TRUE(sound.inputs().empty());
  EXPECT_EQ(sound.device(daemon.monitor()), std::nullopt);

  // Remaps the monitor into a source of its own, whose properties give it the description, USB bus
  // and sysfs path of a capture card.
  ASSERT_EQ(daemon.loadModule("module-remap-source",
                              "master=" + daemon.monitor() +
                                  " source_name=card_sound channels=1 channel_map=mono"
                                  " source_properties='device.description=\"Cam Link Sound\""
                                  " device.bus=usb sysfs.path=/devices/1-2/1-2:1.0/sound/card1'"),
            "");
  // Sets no channel count, bus or path, so the checks below expect two channels, no USB and an
  // empty path.
  ASSERT_EQ(daemon.loadModule("module-remap-source",
                              "master=" + daemon.monitor() + " source_name=desk_sound"),
            "");
  const std::vector<SoundDevice> inputs = sound.inputs();
  ASSERT_EQ(inputs.size(), 2u);
  SoundDevice card{"card_sound", "Cam Link Sound", 1, true, "/devices/1-2/1-2:1.0/sound/card1"};
  // The index and latency are the server's to choose, so they are taken from the answer; the
  // comparison then tests the remaining fields.
  card.index = inputs[0].index;
  card.rate = 48000;
  card.latency = inputs[0].latency;
  EXPECT_EQ(inputs[0], card);
  EXPECT_NE(inputs[0].index, inputs[1].index);
  EXPECT_EQ(inputs[1].uid, "desk_sound");
  EXPECT_EQ(inputs[1].channels, 2);
  EXPECT_FALSE(inputs[1].isUSB);
  EXPECT_EQ(inputs[1].sysfsPath, "");
  EXPECT_EQ(sound.device("desk_sound"), inputs[1]);
  EXPECT_EQ(sound.device("no_such_source"), std::nullopt);
  EXPECT_EQ(sound.device(""), std::nullopt);
}

TEST(SoundDevicesOnPulseAudio, HasNoneWhenTheServerCannotBeReached) {
  TestSupport::TemporaryFolder folder;
  const auto started = std::chrono::steady_clock::now();
  // The folder exists but holds no socket, so connecting fails at once, and both questions
  // together must stay under two seconds.
  const SoundDevices sound("unix:" + (folder / "no-server").string());
  EXPECT_TRUE(sound.inputs().empty());
  EXPECT_EQ(sound.device("anything"), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(SoundDevicesOnPulseAudio, GivesUpOnAServerThatDoesNotAnswer) {
  TestSupport::TemporaryFolder folder;
  const std::string path = (folder / "silent").string();
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies one byte less than the field holds; with the address zeroed above, the path always ends
  // in a NUL.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Nothing calls accept, yet the kernel completes connections from the backlog. The client
  // therefore connects and waits for a reply that never comes.
  ASSERT_EQ(listen(listener, 4), 0);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(SoundDevices("unix:" + path).inputs().empty());
  const auto took = std::chrono::steady_clock::now() - started;
  // The lower bound shows that it waited for the server and did not just fail to connect; the
  // upper one, that it gave up after about two seconds.
  EXPECT_GE(took, std::chrono::milliseconds(1900));
  EXPECT_LT(took, std::chrono::milliseconds(2500));
  close(listener);
}

}  // namespace
