#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "InputKit/Adapters/NDI/NDIInput.h"
#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "NDIBridge/FakeRuntime/FakeNdiRuntime.h"
#include "NDIBridge/NDIBridge.h"
#include "NDISink.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace InputKitTesting {

// One colour in memory order: blue, green, red, alpha.
using Colour = std::array<std::uint8_t, 4>;

// A picture of one colour, `stride` bytes a row.
inline std::vector<std::uint8_t> picture(int width, int height, int stride, Colour colour) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 4; ++c)
        bytes[static_cast<std::size_t>(y * stride + 4 * x + c)] = colour[c];
    }
  }
  return bytes;
}

inline std::uint32_t word(Colour colour) {
  return std::uint32_t{colour[0]} | std::uint32_t{colour[1]} << 8 | std::uint32_t{colour[2]} << 16 |
         std::uint32_t{colour[3]} << 24;
}

// An NDI input of the key over a stand-in runtime, with a sink of its own and clocks the test
// sets: `uptime` for everything the input compares, `host` for the stamps.
class NDIInputFixture {
 public:
  static inline const StreamBase::InputKey key{StreamBase::SourceID{"hall"}, 3};
  static inline const std::string source = "HALL-PC (Cam 1)";

  explicit NDIInputFixture(const std::string& variant)
      : folder(NDIBridgeTesting::FakeNdiRuntime::folder(variant)),
        fake(InputKit::NDIRuntime::load(folder)),
        engine(std::make_shared<SoundKit::SoundEngine>(
            SoundKit::SoundSettings{StreamBase::Gain::unity, {}})),
        sink(std::make_shared<NDISink>()) {
    fake.reset();
    fake.setConnections(1);
    InputKit::NDIRuntime::setBlackDelay(InputKit::NDIRuntime::standardBlackDelay);
  }
  ~NDIInputFixture() {
    for (const auto& input : made_) stop(*input);
    fake.reset();
    InputKit::NDIRuntime::setBlackDelay(InputKit::NDIRuntime::standardBlackDelay);
  }

  std::shared_ptr<InputKit::NDIInput> make(bool opaque = false) {
    auto input = InputKit::NDIInput::make(
        key, source, InputKit::NDIRuntime(folder), engine, opaque,
        [this] {
          return Platform::MediaTime::make(std::llround(host() * 1e9),
                                           Platform::MediaTime::nanosecondTimescale);
        },
        [this] { return uptime(); });
    made_.push_back(input);
    return input;
  }

  void start(InputKit::Input& input) {
    std::promise<void> started;
    input.start(sink, [&] { started.set_value(); });
    started.get_future().wait();
  }
  static void stop(InputKit::Input& input) {
    std::promise<void> stopped;
    input.stop([&] { stopped.set_value(); });
    stopped.get_future().wait();
  }

  // A picture of one colour, 16 × 8, queued on the network.
  void send(Colour colour, std::uint32_t fourcc = NDI_BRIDGE_FOURCC_BGRA,
            std::int64_t timestamp = 0) const {
    fake.queuePicture(16, 8, 64, fourcc, picture(16, 8, 64, colour), timestamp);
  }

  // Sets the uptime and lets the receive loop go round once wholly after that (twice counting
  // the round under way), frames queued before it taken.
  void at(double seconds) {
    uptime.set(seconds);
    fake.waitForCaptures(2);
  }
  void round() { fake.waitForCaptures(2); }

  // Waits for a picture stamped at these host seconds.
  bool waitForPictureAt(double seconds) const {
    const Platform::MediaTime time = Platform::MediaTime::make(
        std::llround(seconds * 1e9), Platform::MediaTime::nanosecondTimescale);
    return sink->waitFor([&](const NDISink& s) {
      for (const auto& p : s.pictures()) {
        if (p.time == time) return true;
      }
      return false;
    });
  }

  const std::string folder;
  const NDIBridgeTesting::FakeNdiRuntime fake;
  const std::shared_ptr<SoundKit::SoundEngine> engine;
  const std::shared_ptr<NDISink> sink;
  mutable ScriptedSeconds uptime{100};
  mutable ScriptedSeconds host{1000};

 private:
  std::vector<std::shared_ptr<InputKit::NDIInput>> made_;
};

}  // namespace InputKitTesting
