#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observation.h"

namespace Platform {

// Watches whatever a piece of code reads: while the scope is open, every `Observable` read on
// this thread (through whatever the code calls) is noted, and the first change of any of them
// after its read hands `changed` to the main queue, once. Closing the scope hands over the
// observation that keeps the watch; a scope closed without it, or an observation ended before
// the main queue ran `changed`, tells no one.
//
//   ReadScope scope(main, [] { /* something busy() read has changed */ });
//   const bool now = busy();
//   watch = scope.close();
//
// Scopes nest; a read inside an inner scope is noted by every open scope around it too. A scope
// is opened and closed on one thread, inner scopes before outer ones. `main` outlives the
// watch.
class ReadScope {
 public:
  ReadScope(MainQueue& main, std::function<void()> changed);
  // Closes the scope when `close` was not called; what it noted is then not watched.
  ~ReadScope();
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

  // Stops noting reads; the observation watches those noted until it ends or has told.
  [[nodiscard]] Observation close();

  // --- For observables ---------------------------------------------------------------------------
  // The innermost scope open on this thread; none when there is none.
  static ReadScope* innermost() { return innermost_; }
  ReadScope* outer() const { return outer_; }
  // True at the first read of that observable in this scope: the observable then registers
  // `teller()` with `alive()` as its live flag.
  bool firstRead(const void* observable);
  const std::shared_ptr<bool>& alive() const { return state_->alive; }
  std::function<void()> teller() const;

 private:
  struct State {
    MainQueue& main;
    std::function<void()> changed;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool told = false;
  };

  void leave();

  static thread_local ReadScope* innermost_;

  const std::shared_ptr<State> state_;
  ReadScope* const outer_;
  std::vector<const void*> read_;
  bool open_ = true;
};

}  // namespace Platform
