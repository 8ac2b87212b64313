#pragma once

#include <functional>

namespace InputKit {

// What an asynchronous operation of the input side calls when it has finished: exactly once,
// on whatever thread finished the work, after every piece of work it queued has run. It must
// be cheap and must not block, since it may run on an input's own queue.
using Done = std::function<void()>;

}  // namespace InputKit
