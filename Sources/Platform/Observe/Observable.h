#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

// A value whose owner writes it and whose readers may ask to hear of its changes. A write of a
// value equal to the stored one (by `==`) is stored silently; only a real change notifies, after
// the new value is stored, every observer registered at that moment, in the order they came.
// Used on one thread (the main queue); an observer may itself observe, end observations or
// write the value.
template <class T>
class Observable {
 public:
  using Observer = std::function<void(const T&)>;

  explicit Observable(T value) : value_(std::move(value)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& get() const { return value_; }
  operator const T&() const { return value_; }
  const T* operator->() const { return &value_; }

  // Stores the value; true when it differed from the stored one and observers were told.
  bool set(T value) {
    if (value == value_) return false;
    value_ = std::move(value);
    notify();
    return true;
  }

  [[nodiscard]] Observation observe(Observer observer) {
    auto live = std::make_shared<bool>(true);
    observers_.push_back({live, std::make_shared<Observer>(std::move(observer))});
    return Observation(std::move(live));
  }

 private:
  struct Registered {
    std::shared_ptr<bool> live;
    std::shared_ptr<Observer> observer;
  };

  void notify() {
    std::erase_if(observers_, [](const Registered& each) { return !*each.live; });
    // A copy, so that observers may register or end observations while they are told.
    const std::vector<Registered> now = observers_;
    for (const Registered& each : now) {
      if (*each.live) (*each.observer)(value_);
    }
  }

  T value_;
  std::vector<Registered> observers_;
};

}  // namespace Platform
