#pragma once

#include <string>
#include <vector>

#include "Integration/Pipeline/ServicePipeline.h"

namespace ServiceHarness {

// What is wrong with the setup "as streamed" that going live keeps: a snapshot of the week's
// setup, written on the saving queue, which must be there once that queue has caught up, lack no
// kind, and hold the scenes, the Holding slide and the sound settings that went live. Call it
// right after going live, before anything is changed; nothing when all holds.
std::vector<std::string> asStreamedProblems(ServicePipeline& pipeline);

}  // namespace ServiceHarness
