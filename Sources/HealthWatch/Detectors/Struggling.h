#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace HealthWatch {

// Tells from the renderer's running totals of frames made and frames missed, fed once a
// second, whether the computer is falling behind over the last `seconds` seconds: it turns on
// when more than `share` of the window's frames were missed, and stays on while any one second
// of the window missed more than `share` of its own. After every start it needs `seconds` + 1
// running updates before it can turn on. A plain value that keeps at most `seconds` entries.
class Struggling {
 public:
  static constexpr int seconds = 10;
  static constexpr double share = 0.05;

  // Feeds the running totals and gives the verdict. A total that went down counts as no
  // growth; an update that is not running starts everything over.
  bool update(std::int64_t frames, std::int64_t missed, bool isRunning);

  bool isOn() const { return isOn_; }

 private:
  struct Totals {
    std::int64_t frames;
    std::int64_t missed;
  };
  // What one second added.
  struct Second {
    std::int64_t frames = 0;
    std::int64_t missed = 0;
  };

  void reset();
  bool struggledIn(const Second& second) const;

  std::optional<Totals> last_;            // absent while not running
  std::array<Second, seconds> window_{};  // the seconds, oldest first
  std::size_t filled_ = 0;
  bool isOn_ = false;
};

}  // namespace HealthWatch
