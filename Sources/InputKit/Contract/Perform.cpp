#include "InputKit/Contract/Perform.h"

#include <utility>

#include "Platform/Base/Precondition.h"

namespace InputKit {

void perform(Platform::SerialQueue& queue, std::function<void()> work, Done done) {
  TESSARY_PRECONDITION(work != nullptr, "perform needs work to queue");
  TESSARY_PRECONDITION(done != nullptr, "perform needs someone to tell");
  queue.async([work = std::move(work), done = std::move(done)] {
    work();
    done();
  });
}

}  // namespace InputKit
