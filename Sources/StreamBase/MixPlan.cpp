/*
 * Defines the shared silent plan, whose empty braces leave no gains and no ramp.
 */
#include "StreamBase/MixPlan.h"

namespace StreamBase {

const MixPlan MixPlan::silence{};

}  // namespace StreamBase
