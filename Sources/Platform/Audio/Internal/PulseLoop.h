#pragma once

#include <pulse/pulseaudio.h>

#include "Platform/Audio/SoundServer.h"

namespace Platform {

// Holds a threaded main loop's lock for a scope; the loop's callbacks run with it held.
class PulseLocked {
 public:
  explicit PulseLocked(pa_threaded_mainloop* loop) : loop_(loop) {
    pa_threaded_mainloop_lock(loop_);
  }
  ~PulseLocked() { pa_threaded_mainloop_unlock(loop_); }
  PulseLocked(const PulseLocked&) = delete;
  PulseLocked& operator=(const PulseLocked&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

// Waits, with the lock held, until an operation has run its course (or the connection failed
// and cancelled it).
inline void pulseFinish(pa_threaded_mainloop* loop, pa_operation* operation) {
  if (operation == nullptr) return;
  while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(loop);
  pa_operation_unref(operation);
}

struct SoundServer::Pulse {
  pa_threaded_mainloop* loop = nullptr;
  pa_context* context = nullptr;
  Events events;  // touched with the lock held

  Pulse() = default;
  Pulse(const Pulse&) = delete;
  Pulse& operator=(const Pulse&) = delete;
  ~Pulse();

  // Wakes whoever waits on the loop; the callback every answer ends with.
  void signal() const { pa_threaded_mainloop_signal(loop, 0); }
};

}  // namespace Platform
