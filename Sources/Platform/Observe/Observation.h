#pragma once

#include <memory>
#include <utility>

namespace Platform {

// Keeps one observer of an observable registered for as long as it lives; ending it (or letting
// it go) unregisters the observer before it is called again.
class Observation {
 public:
  Observation() = default;
  explicit Observation(std::shared_ptr<bool> live) : live_(std::move(live)) {}
  Observation(Observation&&) noexcept = default;
  Observation& operator=(Observation&& other) noexcept {
    if (this != &other) {
      end();
      live_ = std::move(other.live_);
    }
    return *this;
  }
  Observation(const Observation&) = delete;
  Observation& operator=(const Observation&) = delete;
  ~Observation() { end(); }

  void end() {
    if (live_) *live_ = false;
    live_.reset();
  }

 private:
  std::shared_ptr<bool> live_;
};

}  // namespace Platform
