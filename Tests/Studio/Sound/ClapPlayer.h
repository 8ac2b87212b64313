#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "StreamEngine/EngineFixtures.h"

// Claps as the fixture engine's scripted inputs give them to a clap check that runs on the
// manual main queue.
namespace ClapPlaying {

// What the synthetic inputs send, in seconds after the check's start: a dark picture that
// flashes white for one picture at each clap (30 pictures a second), and a quiet tone with a
// sharp click at each clap, `shiftMs` later than the flash.
struct Claps {
  std::vector<double> at = {2, 3, 4};
  double shiftMs = 0;
  bool pictures = true;
  bool sound = true;
};

class ClapPlayer {
 public:
  // `sound` is the fixture's member that the engine fills in when it is made.
  ClapPlayer(const std::shared_ptr<SoundKit::SoundEngine>& sound,
             EngineFixtures::ScriptedInputMaker& maker, Platform::ManualMainQueue& main)
      : sound_(sound), maker_(maker), main_(main) {}

  // A check started now: claps are counted from here.
  void begin() {
    startedAt_ = main_.now().seconds();
    step_ = 0;
    frame_ = 0;
  }

  // Sends what `claps` says and moves the main queue's clock on, 10 ms at a time, until that
  // many seconds after the start.
  void play(double until, const Claps& claps, const StreamBase::InputKey& sound,
            const StreamBase::InputKey& picture) {
    using EngineFixtures::at;
    std::shared_ptr<SoundKit::SoundRing> ring;
    if (claps.sound) {
      ring = sound_->ring(sound,
                          SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::host));
    }
    const auto camera = maker_.newest(picture);
    ASSERT_NE(camera, nullptr);
    std::vector<float> block(960);
    for (; step_ < std::lround(until * 100); ++step_) {
      const double blockAt = static_cast<double>(step_) / 100;
      if (ring) {
        for (int f = 0; f < 480; ++f) {
          const double t = blockAt + f / 48000.0;
          float value = 0.005f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * t));
          for (const double clap : claps.at) {
            const double since = t - (clap + claps.shiftMs / 1000);
            if (since >= -1e-9 && since < 0.005) {
              value = (f % 2 == 0 ? 0.8f : -0.8f) * static_cast<float>(std::exp(-since / 0.001));
            }
          }
          block[2 * static_cast<std::size_t>(f)] = block[2 * static_cast<std::size_t>(f) + 1] =
              value;
        }
        ring->write(block, at(startedAt_ + blockAt));
        sound_->render(at(startedAt_ + blockAt));
      }
      // The pictures of this block's 10 ms: picture k shows at k / 30 s.
      for (; claps.pictures && 10 * frame_ < 3 * (step_ + 1); ++frame_) {
        bool flash = false;
        for (const double clap : claps.at) flash = flash || std::lround(clap * 30) == frame_;
        camera->deliver(startedAt_ + static_cast<double>(frame_) / 30, flash ? 235 : 16);
      }
      main_.advance(0.01);
    }
  }

 private:
  const std::shared_ptr<SoundKit::SoundEngine>& sound_;
  EngineFixtures::ScriptedInputMaker& maker_;
  Platform::ManualMainQueue& main_;
  double startedAt_ = 0;
  std::int64_t step_ = 0;
  std::int64_t frame_ = 0;
};

}  // namespace ClapPlaying
