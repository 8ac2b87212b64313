#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Observe/Observation.h"
#include "Platform/Observe/ReadScope.h"

namespace Platform {

// A value whose owner writes it and whose readers may ask to hear of its changes. A write of a
// value equal to the stored one (by `==`) is stored silently; only a real change notifies, after
// the new value is stored, every observer registered at that moment, in the order they came.
// Each read is noted by the read scopes open on the reading thread (`ReadScope`).
// Used on one thread (the main queue); an observer may itself observe, end observations or
// write the value.
template <class T>
class Observable {
 public:
  using Observer = std::function<void(const T&)>;

  explicit Observable(T value) : value_(std::move(value)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& get() const {
    noteRead();
    return value_;
  }
  operator const T&() const { return get(); }
  const T* operator->() const { return &get(); }

  // Stores the value; true when it differed from the stored one and observers were told.
  bool set(T value) {
    if (value == value_) return false;
    value_ = std::move(value);
    notify();
    return true;
  }

  [[nodiscard]] Observation observe(Observer observer) {
    auto live = std::make_shared<bool>(true);
    add(live, std::move(observer));
    return Observation(std::move(live));
  }

 private:
  struct Registered {
    std::shared_ptr<bool> live;
    std::shared_ptr<Observer> observer;
  };

  void noteRead() const {
    for (ReadScope* scope = ReadScope::innermost(); scope != nullptr; scope = scope->outer()) {
      if (scope->firstRead(this)) {
        add(scope->alive(), [tell = scope->teller()](const T&) { tell(); });
      }
    }
  }

  // Lets ended registrations go first, so that watches made again and again do not pile up.
  void add(std::shared_ptr<bool> live, Observer observer) const {
    std::erase_if(observers_, [](const Registered& each) { return !*each.live; });
    observers_.push_back({std::move(live), std::make_shared<Observer>(std::move(observer))});
  }

  void notify() {
    std::erase_if(observers_, [](const Registered& each) { return !*each.live; });
    // A copy, so that observers may register or end observations while they are told.
    const std::vector<Registered> now = observers_;
    for (const Registered& each : now) {
      if (*each.live) (*each.observer)(value_);
    }
  }

  T value_;
  // Reading is watching: a read inside a scope registers, so registering is no change.
  mutable std::vector<Registered> observers_;
};

}  // namespace Platform
