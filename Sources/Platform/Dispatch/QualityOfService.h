#pragma once

namespace Platform {

// How urgent a thread's work is. Linux has no such classes; each maps to a nice value of the
// thread, which the scheduler weighs against the other threads of the machine.
enum class QualityOfService {
  userInteractive,  // drives what the operator sees and hears right now
  userInitiated,    // the operator waits for it
  utility,          // long work whose result is needed soon (logs, saving)
  background,       // housekeeping
};

// The nice value for a quality of service: lower runs sooner.
int niceValue(QualityOfService quality);

// Gives the calling thread the nice value of the quality. Raising a thread above normal needs a
// privilege that a user's session usually lacks; then the thread stays at normal priority,
// which is fine: the quality is a hint.
void applyToCurrentThread(QualityOfService quality);

}  // namespace Platform
