#pragma once

#include "StreamBase/MixPlan.h"
#include "StreamBase/RenderPlan.h"

namespace StreamEngine {

// The plans the engine executes now, as last applied.
struct EnginePlans {
  StreamBase::RenderPlan live;
  StreamBase::RenderPlan next;
  StreamBase::MixPlan mix = StreamBase::MixPlan::silence;
  // The mix Next would have if it were taken: it decides only which inputs run.
  StreamBase::MixPlan nextMix = StreamBase::MixPlan::silence;

  bool operator==(const EnginePlans&) const = default;
};

}  // namespace StreamEngine
