#pragma once

#include <functional>

#include "Platform/Dispatch/MainQueue.h"

namespace StreamEngine {

// The engine's one way of running work later: on the main queue once `seconds` have passed;
// a negative or not finite number of seconds counts as 0.
void onMain(Platform::MainQueue& main, double seconds, std::function<void()> work);

}  // namespace StreamEngine
