#pragma once

#include <string>

namespace StreamEngine {

// Why a service cannot go live or start streaming: one sentence for the operator. The
// recorder's and the stream output's start refusals are passed on with their own sentences.
struct RunnerRefusal {
  std::string sentence;

  // The runner has not finished launching.
  static RunnerRefusal gettingReady();
  // A picture-size check runs and needs about that many more seconds.
  static RunnerRefusal checking(int seconds);

  bool operator==(const RunnerRefusal&) const = default;
};

}  // namespace StreamEngine
