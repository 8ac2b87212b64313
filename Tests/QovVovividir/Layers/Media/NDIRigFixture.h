#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "InputKit/Adapters/NDI/NDIInput.h"
#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "NDIBridge/FakeRuntime/FakeNdiRuntime.h"
#include "NDIBridge/NDIBridge.h"
#include "Studio/Support/RigFixture.h"

namespace ViewTests {

// A church's studio with two NDI inputs, the hall camera and the stage camera, whose receivers
// are the program's own over the stand-in NDI runtime; the network the studio looks at, and the
// pictures and sound its receivers take, are the stand-in's. The views' timers run on the
// studio's manual queue.
class NDIRigTest : public RigFixtures::RigTest {
 protected:
  using Names = std::vector<std::string>;

  static Studio::SavedInput ndi(const std::string& id, const std::string& source) {
    return InputActionsFixtures::record(id, source, RigFixtures::Kind::ndi, "ndi:" + source,
                                        source);
  }

  void SetUp() override {
    fake.reset();
    fake.setConnections(1);
    maker->real = [this](const StreamBase::InputKey& key, const InputKit::InputConfig& config)
        -> std::shared_ptr<InputKit::Input> {
      const auto* source = config.as<InputKit::NDIConfig>();
      if (source == nullptr) return nullptr;
      return InputKit::NDIInput::make(key, source->source, InputKit::NDIRuntime(folder), sound,
                                      false);
    };
    Studio::SavedInputs::List inputs = RigFixtures::churchInputs();
    inputs.push_back(ndi("hall", "HALL-PC (Cam 1)"));
    inputs.push_back(ndi("stage", "STAGE-PC (Cam 2)"));
    rig = Studio::Rig::open(
        account, church, folders, lock, inputs,
        [this](std::shared_ptr<SoundKit::SoundEngine> made) {
          sound = std::move(made);
          return maker;
        },
        defaults, Studio::SecretStore::memory(), false, StreamBase::CanvasSize::hd, main,
        [](const Telemetry::TelemetryEvent&) {});
  }
  // A test's views on the rig are gone before this.
  void TearDown() override {
    if (rig) rig->inputs().keepRunning({});
    RigTest::TearDown();
    EXPECT_TRUE(RunnerFixtures::eventually(main, [&] { return maker->realInputsEnded(); }));
    fake.reset();
  }

  // The studio's watch looking at these names as many times as it takes to act on them.
  void look(const Names& seen) {
    for (int each = 0; each < Studio::InputActions::looksToAct; ++each) {
      rig->inputs().lookForNDI(seen);
    }
  }
  // The same over the names the stand-in network announces.
  void lookAtNetwork(const Names& announced) {
    fake.reset();
    fake.setConnections(1);
    for (const std::string& name : announced) fake.addNamed(name);
    look(InputKit::NDIRuntime(folder).sources(0));
  }

  // The hall camera's receiver runs.
  void runHall() {
    rig->inputs().keepRunning({RigFixtures::SourceID("hall")});
    ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return fake.receiversMade() > 0; }));
  }

  // The hall camera takes a black picture, which it hides at once.
  void hallTurnsBlack() {
    runHall();
    // Opaque black, blue, green, red and alpha a pixel.
    std::vector<std::uint8_t> black(8 * 64, 0);
    for (std::size_t alpha = 3; alpha < black.size(); alpha += 4) black[alpha] = 255;
    fake.queuePicture(16, 8, 64, NDI_BRIDGE_FOURCC_BGRA, black, 0);
    ASSERT_TRUE(RunnerFixtures::eventually(
        main, [&] { return rig->inputs().isHiddenForBlack(RigFixtures::SourceID("hall")); }));
  }

  // The hall camera sends a 1 kHz tone of that peak on both channels, 10 ms at a time as the
  // host's clock goes and the studio's queue with it, until the condition holds (10 s at most).
  bool playTone(float peak, const std::function<bool()>& until) {
    constexpr int frames = 480;
    std::vector<float> tone(2 * frames);
    for (std::size_t i = 0; i < tone.size(); ++i) {
      tone[i] = peak * static_cast<float>(std::sin(2 * std::numbers::pi * 1000 *
                                                   static_cast<double>(i % frames) / 48'000));
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      fake.queueAudio(48'000, 2, frames, frames * 4, tone.data(), tone.size() * sizeof(float), 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      main.advance(0.01);
      QApplication::processEvents();
      if (until()) return true;
    }
    return false;
  }

  const std::string folder = NDIBridgeTesting::FakeNdiRuntime::folder("complete");
  const NDIBridgeTesting::FakeNdiRuntime fake{InputKit::NDIRuntime::load(folder)};
  std::shared_ptr<SoundKit::SoundEngine> sound;
};

}  // namespace ViewTests
