#pragma once

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Live/Window/LiveChildren.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

// The parts of the live window that the other screens bring, made for the open studio `rig`,
// which outlives the window they are given to.
LiveChildren liveParts(Platform::MainQueue& main, Studio::Rig& rig);

}  // namespace QovVovividir
