#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {

// A request to stop work in progress, shared by whoever may ask for it and the work that heeds
// it. Copies share one state; a token is cancelled once and stays cancelled.
class Cancellation {
 public:
  // Ends when destroyed: from then on its action neither runs nor is running (unless it is
  // destroyed from within that action, which is allowed).
  class Registration {
   public:
    Registration() = default;
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    ~Registration();

   private:
    friend class Cancellation;
    struct State;
    Registration(std::shared_ptr<State> state, std::uint64_t id);
    void end();

    std::shared_ptr<State> state_;
    std::uint64_t id_ = 0;
  };

  Cancellation();

  // Runs the actions registered so far, once each, on the calling thread. Later calls do
  // nothing.
  void cancel() const;
  bool isCancelled() const;

  // Runs `action` once when the token is cancelled: on the cancelling thread, or at once on
  // this thread when it already is.
  [[nodiscard]] Registration onCancel(std::function<void()> action) const;

 private:
  std::shared_ptr<Registration::State> state_;
};

}  // namespace Platform
