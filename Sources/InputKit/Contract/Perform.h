#pragma once

#include <functional>
#include <memory>

#include "InputKit/Contract/Done.h"
#include "Platform/Dispatch/SerialQueue.h"

namespace InputKit {

// Queues the work on the queue and calls `done` right after it, on that queue. The caller is
// never blocked, so it may call from any thread, the queue's own included. Both must be set.
void perform(Platform::SerialQueue& queue, std::function<void()> work, Done done);

// Lets go of an owner's queue from any thread. The last owner of an input can be work on the
// input's own queue (a timer's check), which cannot end its own queue: another thread ends it
// once that work has returned.
void releaseQueue(std::unique_ptr<Platform::SerialQueue>& queue);

}  // namespace InputKit
