#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observation.h"

namespace QovVovividir {

// The observations a widget keeps of the models it shows: they end when the widget goes (or at
// `endAll`), so a model never calls into a widget that is gone.
class Observations {
 public:
  Observations& operator+=(Platform::Observation observation) {
    held_.push_back(std::move(observation));
    return *this;
  }

  // Runs `read` now, noting every observable value it reads, then `act`; after the first
  // change of any of those values the main queue runs both again, and so on. `act` runs
  // outside the watch, so what it writes to the models is not taken for a change it read.
  void follow(Platform::MainQueue& main, std::function<void()> read,
              std::function<void()> act = {});

  void endAll() {
    held_.clear();
    followed_.clear();
  }

 private:
  struct Followed;

  std::vector<Platform::Observation> held_;
  std::vector<std::shared_ptr<Followed>> followed_;
};

}  // namespace QovVovividir
