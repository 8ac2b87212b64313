// The sound of one application on a real PulseAudio daemon: pacat children play as
// applications with ids of their own, and the tap takes their streams.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "InputKit/Runtime/OwnSinks.h"
#include "InputKit/Runtime/ProcessTap.h"
#include "InputKit/Runtime/PulseProcesses.h"
#include "InputKit/Sound/EngineRings.h"
#include "InputKit/Sound/SoundPeers.h"
#include "Platform/Audio/SoundServer.h"
#include "Support/ChildProcess.h"
#include "Support/PulseAudio/MonitorRecording.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"

namespace {

using InputKit::PulseProcesses;
using InputKitTests::eventually;

// Every test starts from two stereo recordings, one with a tone and one silent, played by children
// whose application ID the test picks. The tap side is read through ring(), the speaker side
// through mainSinkTone(), so a test can tell where a stream's sound ended up. The daemon, the
// server connection, the engine and the folder come from the base fixture.
class AppSoundOnPulseAudio : public InputKitTests::OnPulseAudio {
 protected:
  void SetUp() override {
    OnPulseAudio::SetUp();
    // Both channels carry the same 440 Hz, so the checks below need to measure only channel 0.
    tone = InputKitTests::writeTones(folder, "tone.raw", {440, 440}, 48000, 60);
    silence = InputKitTests::writeTones(folder, "silence.raw", {0, 0}, 48000, 60);
  }

  // The two channels and 48000 Hz here must match the files written in SetUp. Callers hold the
  // returned player for the whole test, since its stream is what they look for.
  std::unique_ptr<InputKitTests::Player> play(const std::string& file, const std::string& appID) {
    return std::make_unique<InputKitTests::Player>(daemon.server(), daemon.sink(), file, appID, 2,
                                                   48000, "", folder);
  }

  // The application's clients once there are `count` of them and each plays a stream.
  std::vector<std::uint32_t> clientsOf(const std::string& appID, std::size_t count) {
    std::vector<std::uint32_t> found;
    // A client connects before it opens its stream, so both are polled for. The result of the wait
    // is dropped: after a timeout the last list found is returned, and callers check its size
    // themselves.
    eventually([&] {
      found = system.processes(appID);
      if (found.size() != count) return false;
      std::size_t streams = 0;
      for (const auto& input : server->sinkInputs()) {
        // A stream need not belong to a client, so the optional is tested before it is read.
        if (input.client && std::count(found.begin(), found.end(), *input.client) > 0) ++streams;
      }
      return streams == count;
    });
    return found;
  }

  // Rings come oldest first, so the last one is the newest. Null means that the engine mixes none
  // for the key yet.
  std::shared_ptr<SoundKit::SoundRing> ring() {
    const auto rings = InputKitTests::ringsOf(*engine, key);
    return rings.empty() ? nullptr : rings.back();
  }

  // Whether the ring's last half second carries the tone.
  bool ringHearsTheTone() {
    const auto kept = ring();
    // At 48000 Hz, 24000 frames are half a second. Waiting for that many keeps a short start from
    // being measured, and 440 Hz fits 220 whole cycles into the window.
    if (!kept || kept->store.written.now() < 24000) return false;
    return InputKitTests::toneAmplitude(InputKitTests::lastFrames(*kept, 24000), 2, 0, 48000, 440) >
           0.4;
  }

  // Each call records half a second of what the main sink really plays, so polling it takes at
  // least that long per round.
  double mainSinkTone() {
    const auto recording =
        TestSupport::MonitorRecording::record(daemon.server(), daemon.monitor(), 48000, 0.5);
    // A recording that reports a failure fails the test here, even where the caller would take the
    // returned 0 for a muted sink.
    EXPECT_EQ(recording.failure, "");
    if (recording.samples.size() < 2) return 0;
    // Samples are interleaved in two channels, so half their number is the number of frames.
    return recording.amplitude(0, 440, 0, recording.samples.size() / 2);
  }

  std::string tone;
  std::string silence;
  // Base class members are built first, so the daemon already exists when this asks for its
  // server.
  PulseProcesses system{daemon.server()};
  // Every tap in these tests feeds this key, which is how ring() finds what a tap captured.
  const StreamBase::InputKey key{StreamBase::SourceID{"music"}, 0};
};

// Four clients are on the server, and only two may be found: the exact ID and the one that
// continues it after a dot. PlayerX merely starts with the same letters.
TEST_F(AppSoundOnPulseAudio, FindsTheApplicationAndItsHelpersButNotLookalikesNorItself) {
  const auto player = play(tone, "org.example.Player");
  const auto helper = play(silence, "org.example.Player.helper");
  const auto other = play(tone, "org.example.PlayerX");
  // This program's own client under the same id is never the application's.
  setenv("PULSE_PROP", "application.id=org.example.Player", 1);
  // The PulseAudio client library reads PULSE_PROP while it sets up a connection, so the variable
  // has to be in place before this call. It is removed right after, so that later connections of
  // this process do not carry the player's ID.
  auto own = Platform::SoundServer::connect(daemon.server(), "Tessary");
  unsetenv("PULSE_PROP");
  ASSERT_TRUE(own);

  const std::vector<std::uint32_t> found = clientsOf("org.example.Player", 2);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
  EXPECT_TRUE(system.isPlaying(found));
  EXPECT_EQ(clientsOf("org.example.PlayerX", 1).size(), 1u);
  EXPECT_TRUE(system.processes("").empty());
  EXPECT_TRUE(system.processes("org.exam").empty());  // letters, not a dot
  EXPECT_FALSE(system.isPlaying({}));

  // A web-page browser this program started, and what runs below it, is never an application.
  const PulseProcesses withBrowser(daemon.server(),
                                   [&] { return std::vector<pid_t>{helper->pid()}; });
  // Without the helper's process, one of the two clients found above remains.
  EXPECT_EQ(withBrowser.processes("org.example.Player").size(), 1u);
}

TEST_F(AppSoundOnPulseAudio, AMutingTapTakesTheSoundAwayFromTheSinkAndGivesItBack) {
  const auto player = play(tone, "org.example.Player");
  const auto clients = clientsOf("org.example.Player", 1);
  ASSERT_EQ(clients.size(), 1u);
  // Hearing the tone in the sink first gives the later silence its meaning: the tap caused it, and
  // not a player that never played.
  ASSERT_TRUE(eventually([&] { return mainSinkTone() > 0.4; }));

  auto made = system.tap(clients, true, "sound", key, engine);
  ASSERT_TRUE(made);
  auto& tap = *made;
  // The sink's name is known only to the concrete type, so the interface pointer is cast to it.
  // The sink already exists here, before start().
  const auto* pulseTap = dynamic_cast<InputKit::ProcessTap*>(tap.get());
  ASSERT_NE(pulseTap, nullptr);
  const std::string tapSink = pulseTap->sinkName();
  ASSERT_TRUE(server->sink(tapSink));
  EXPECT_EQ(server->sink(tapSink)->name, tapSink);
  ASSERT_TRUE(tap->start());
  EXPECT_TRUE(eventually([&] { return ringHearsTheTone(); }));
  EXPECT_EQ(ring()->format, SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::device));
  EXPECT_GT(tap->heard().now(), 0);
  // This is measured only after the ring has heard the tone, when the stream is known to run
  // through the tap.
  EXPECT_LT(mainSinkTone(), 0.01);

  tap->stop();
  // Stopping a second time must change nothing.
  tap->stop();
  const auto mainSink = server->sink(daemon.sink());
  ASSERT_TRUE(mainSink);
  // If the stream had ended, this loop would compare nothing. The tone heard again at the end of
  // the test shows that the sound really came back.
  for (const auto& input : server->sinkInputs()) {
    if (input.client == clients[0]) {
      EXPECT_EQ(input.sink, mainSink->index);
    }
  }
  EXPECT_EQ(server->sink(tapSink), std::nullopt);
  EXPECT_TRUE(eventually([&] { return mainSinkTone() > 0.4; }));
}

// Here the same tone must arrive in both places, in the ring and in the main sink.
TEST_F(AppSoundOnPulseAudio, ATapThatDoesNotMuteLetsTheSinkHearTheSoundToo) {
  const auto player = play(tone, "org.example.Player");
  const auto clients = clientsOf("org.example.Player", 1);
  ASSERT_EQ(clients.size(), 1u);
  auto made = system.tap(clients, false, "sound", key, engine);
  ASSERT_TRUE(made);
  ASSERT_TRUE((*made)->start());
  EXPECT_TRUE(eventually([&] { return ringHearsTheTone(); }));
  EXPECT_TRUE(eventually([&] { return mainSinkTone() > 0.4; }));
  (*made)->stop();
}

// The ring must fill while heard() stays at 0, so heard() follows audible sound and not the mere
// arrival of frames.
TEST_F(AppSoundOnPulseAudio, SilenceLeavesHeardAlone) {
  const auto player = play(silence, "org.example.Quiet");
  const auto clients = clientsOf("org.example.Quiet", 1);
  ASSERT_EQ(clients.size(), 1u);
  auto made = system.tap(clients, true, "sound", key, engine);
  ASSERT_TRUE(made);
  ASSERT_TRUE((*made)->start());
  // A full second of written frames proves that the capture ran, so the 0 below cannot come from a
  // tap that received nothing.
  ASSERT_TRUE(eventually([&] {
    const auto kept = ring();
    return kept && kept->store.written.now() >= 48000;
  }));
  EXPECT_EQ((*made)->heard().now(), 0);
  (*made)->stop();
}

// A run of the program killed while it taps an application leaves the tap's sink, its loopback
// and the application's stream on the server; the next connection of a run gives the sound
// back and leaves the sinks of running processes alone.
TEST_F(AppSoundOnPulseAudio, WhatAKilledRunLeftIsRemovedByTheNextConnection) {
  const auto player = play(tone, "org.example.Player");
  const auto clients = clientsOf("org.example.Player", 1);
  ASSERT_EQ(clients.size(), 1u);
  // A sink of another run that still runs (its process is the player's).
  const std::string livingName = "tessary_" + std::to_string(player->pid()) + "_0_other";
  // The name carries the ID of a live process, which is what must protect this sink from the
  // cleanup.
  ASSERT_EQ(daemon.loadModule("module-null-sink", "sink_name=" + livingName), "");

  // The tap is held by a separate program, because it has to die without running any cleanup while
  // this test goes on.
  const pid_t holder =
      TestSupport::startChild({TESSARY_TAP_HOLDER, daemon.server(), "org.example.Player"},
                              {"PATH=/usr/bin:/bin", "HOME=" + folder.path().string()});
  ASSERT_GT(holder, 0);
  std::optional<Platform::SoundServer::Sink> orphan;
  const auto playsIntoOrphan = [&] {
    for (const auto& input : server->sinkInputs()) {
      if (input.client == clients[0]) return orphan && input.sink == orphan->index;
    }
    return false;
  };
  // This reads the orphan without a check, so it may be called only once a sink has been found. In
  // the wait below, playsIntoOrphan() comes first and is false until then.
  const auto loopbacksOfOrphan = [&] {
    int count = 0;
    for (const auto& module : server->modules()) {
      // The space after the monitor's name ends the match there, so a source whose name merely
      // begins the same way is not counted.
      if (module.name == "module-loopback" &&
          module.arguments.find("source=" + orphan->monitor + " ") != std::string::npos) {
        ++count;
      }
    }
    return count;
  };
  ASSERT_TRUE(eventually([&] {
    for (const auto& sink : server->sinks()) {
      if (InputKit::OwnSinks::maker(sink.name) == holder) orphan = sink;
    }
    return playsIntoOrphan() && loopbacksOfOrphan() == 1;
  }));
  ASSERT_EQ(::kill(holder, SIGKILL), 0);
  int status = 0;
  // A killed child keeps its process ID until it is waited for. Reaping it makes the sink's maker
  // truly gone before the next connection looks.
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The server keeps all of it.
  ASSERT_TRUE(server->sink(orphan->name));
  ASSERT_TRUE(playsIntoOrphan());

  // This tap is given no clients, so it moves no stream itself. The player's return to the main
  // sink can only be the work of the cleanup.
  auto fresh = system.tap({}, true, "fresh", key, engine);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(server->sink(orphan->name), std::nullopt);
  EXPECT_EQ(loopbacksOfOrphan(), 0);
  const auto mainSink = server->sink(daemon.sink());
  ASSERT_TRUE(mainSink);
  for (const auto& input : server->sinkInputs()) {
    if (input.client == clients[0]) {
      EXPECT_EQ(input.sink, mainSink->index);
    }
  }
  EXPECT_TRUE(server->sink(livingName));
  const auto* freshTap = dynamic_cast<InputKit::ProcessTap*>(fresh->get());
  ASSERT_NE(freshTap, nullptr);
  // The cleanup must also spare the sink of the run that performs it.
  EXPECT_TRUE(server->sink(freshTap->sinkName()));
  EXPECT_TRUE(eventually([&] { return mainSinkTone() > 0.4; }));
}

}  // namespace
