/*
 * Runs work on a serial queue and ends such a queue from any thread.
 */
#include "InputKit/Contract/Perform.h"

#include <thread>
#include <utility>

#include "Platform/Base/Precondition.h"

namespace InputKit {

void perform(Platform::SerialQueue& queue, std::function<void()> work, Done done) {
  TESSARY_PRECONDITION(work != nullptr, "perform needs work to queue");
  TESSARY_PRECONDITION(done != nullptr, "perform needs someone to tell");
  // One block holds both calls, so no other queued work comes between them.
  queue.async([work = std::move(work), done = std::move(done)] {
    work();
    done();
  });
}

void releaseQueue(std::unique_ptr<Platform::SerialQueue>& queue) {
  // The move empties the owner's pointer, and the queue ends with the thread's closure. Off the
  // queue nothing happens here: the owner's pointer ends it.
  if (queue && queue->isCurrent()) std::thread([ending = std::move(queue)] {}).detach();
}

}  // namespace InputKit
