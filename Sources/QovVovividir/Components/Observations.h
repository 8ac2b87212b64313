#pragma once

#include <utility>
#include <vector>

#include "Platform/Observe/Observation.h"

namespace QovVovividir {

// The observations a widget keeps of the models it shows: they end when the widget goes, so a
// model never calls into a widget that is gone, or when the widget starts watching anew.
class Observations {
 public:
  Observations& operator+=(Platform::Observation observation) {
    held_.push_back(std::move(observation));
    return *this;
  }
  void endAll() { held_.clear(); }

 private:
  std::vector<Platform::Observation> held_;
};

}  // namespace QovVovividir
