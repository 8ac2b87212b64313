/*
 * Stops the recurring work before the runner it uses; a second call does nothing.
 */
#include "Studio/Session/Rig.h"

namespace Studio {

Rig::~Rig() { shutdown(); }

void Rig::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  health_->stop();
  automatic_->stop();
  if (std::optional<NDIWatch> watch = inputs_->ndiWatch()) watch->cancel();
  runner_->shutdown();
}

}  // namespace Studio
