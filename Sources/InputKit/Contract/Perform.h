#pragma once

#include <functional>

#include "InputKit/Contract/Done.h"
#include "Platform/Dispatch/SerialQueue.h"

namespace InputKit {

// Queues the work on the queue and calls `done` right after it, on that queue. The caller is
// never blocked, so it may call from any thread, the queue's own included. Both must be set.
void perform(Platform::SerialQueue& queue, std::function<void()> work, Done done);

}  // namespace InputKit
