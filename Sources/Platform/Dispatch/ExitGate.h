#pragma once

#include <condition_variable>
#include <mutex>

namespace Platform {

// Lets threads into a library until the gate is shut, which waits for those inside and keeps
// everyone out from then on: for a library whose process-wide state the program's exit
// destroys while threads the exit does not wait for may still be using it.
class ExitGate {
 public:
  // Held while inside the library: true when let in, false (holding nothing) once shut.
  class Pass {
   public:
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    ~Pass();
    explicit operator bool() const { return gate_ != nullptr; }

   private:
    friend class ExitGate;
    explicit Pass(ExitGate* gate) : gate_(gate) {}
    ExitGate* const gate_;
  };

  // Any thread; a thread already holding a pass may take another, which is refused once the
  // gate is being shut.
  Pass enter();
  // Refuses every pass from now on and waits until those taken before are let go. Any thread
  // not holding a pass; later calls return at once.
  void shut();

 private:
  void leave();

  std::mutex mutex_;
  std::condition_variable left_;
  int inside_ = 0;
  bool shut_ = false;
};

}  // namespace Platform
