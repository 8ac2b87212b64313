#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "Telemetry/Client/Queued.h"

namespace Telemetry {

// The client's waiting events, oldest first, in one contiguous run (so that a batch is built
// straight from its front). Events leave at the front in constant time: their places are
// given back in one move once they make up half the storage.
class EventQueue {
 public:
  std::size_t size() const { return items_.size() - front_; }
  bool empty() const { return size() == 0; }

  std::span<const Queued> all() const { return std::span<const Queued>(items_).subspan(front_); }
  std::span<const Queued> first(std::size_t count) const { return all().first(count); }

  std::vector<Queued> copy() const {
    return std::vector<Queued>(items_.begin() + static_cast<std::ptrdiff_t>(front_), items_.end());
  }

  void push(Queued event) { items_.push_back(std::move(event)); }

  void dropFront(std::size_t count) {
    front_ += count;
    if (front_ * 2 >= items_.size()) compact();
  }

  void clear() {
    items_.clear();
    front_ = 0;
  }

  // Removes every event that matches, keeping the order of the others.
  void removeIf(const std::function<bool(const Queued&)>& matches) {
    compact();
    std::erase_if(items_, matches);
  }

 private:
  void compact() {
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(front_));
    front_ = 0;
  }

  std::vector<Queued> items_;
  std::size_t front_ = 0;
};

}  // namespace Telemetry
