#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace InputKit {

// Maps a sender's timestamps onto this computer's clock: the send time plus the smallest
// transport delay seen over the last 512 frames, moved by at most 1 ms per second of sender time
// towards a new smallest delay. Pictures and sound of one sender so share one time line that
// network jitter does not move, and a lasting change of path moves it slowly. One thread.
struct NDIClock {
  static constexpr int window = 512;
  // Seconds the offset in use may move per second of sender time.
  static constexpr double slew = 0.001;

  struct Used {
    double offset;
    double sent;
  };

  std::array<double, window> offsets = filled();
  int next = 0;
  double lowest = std::numeric_limits<double>::infinity();
  std::optional<Used> used;

  // The local time, in host-clock seconds, at which a frame's first sample was taken: `arrival`
  // is when it came in, `length` its duration (0 for a picture), `timestamp` the sender's time
  // in 100 ns units, none when the sender gave none.
  double stamp(std::optional<std::int64_t> timestamp, double arrival, double length);

 private:
  static constexpr std::array<double, window> filled() {
    std::array<double, window> all{};
    for (double& offset : all) offset = std::numeric_limits<double>::infinity();
    return all;
  }
};

}  // namespace InputKit
