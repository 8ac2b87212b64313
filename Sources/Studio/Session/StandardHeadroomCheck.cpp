#include "Studio/Session/StandardHeadroomCheck.h"

#include <memory>
#include <utility>

#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Files/UserFolders.h"
#include "StreamEngine/Headroom/Check.h"

namespace Studio {

namespace {

constexpr double checkDuration = 120;

// The queue the checks run on, and the request that cuts them short once the check is let go.
class CheckWorker {
 public:
  ~CheckWorker() {
    // Before the queue's own end, which waits for the work handed to it.
    cancellation_.cancel();
  }

  void run(OutputKit::OutputSize size,
           std::function<void(StreamEngine::Headroom::Reading)> done) {
    queue_.async([size, cancellation = cancellation_, done = std::move(done)] {
      const StreamEngine::Headroom::Reading reading = StreamEngine::Headroom::check(
          size, checkDuration, headroomCheckFolder(), cancellation);
      if (!cancellation.isCancelled()) done(reading);
    });
  }

 private:
  Platform::SerialQueue queue_{"Tessary headroom check",
                               Platform::QualityOfService::userInitiated};
  const Platform::Cancellation cancellation_;
};

}  // namespace

PictureSizeSetting::Check standardHeadroomCheck() {
  return [worker = std::make_shared<CheckWorker>()](
             OutputKit::OutputSize size,
             std::function<void(StreamEngine::Headroom::Reading)> done) {
    worker->run(size, std::move(done));
  };
}

std::filesystem::path headroomCheckFolder() {
  return Platform::cacheHome() / "Tessary" / "Headroom";
}

}  // namespace Studio
