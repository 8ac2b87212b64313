/*
 * Starts the runner and, when its launch ends, refreshes the crash offer before announcing it.
 */
#include "Studio/Session/Rig.h"

namespace Studio {

void Rig::launch() {
  runner_->launch([weak = Weak(self_)] {
    Rig* rig = alive(weak);
    if (rig == nullptr) return;
    rig->afterCrash_->refresh();
    rig->launched_.set(true);
  });
}

}  // namespace Studio
