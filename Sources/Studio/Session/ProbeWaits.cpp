#include "Studio/Session/ProbeWaits.h"

#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "Platform/Dispatch/ThreadName.h"

namespace Studio {

// What the waiting threads share with the owner: the main queue while the owner holds the waits.
struct ProbeWaits::Shared {
  explicit Shared(Platform::TaskQueue& queue) : main(&queue) {}

  // Hands the answer to the main queue, where it is dropped when the waits are gone by then.
  void deliver(const std::shared_ptr<Shared>& self, OutputKit::ProbeAnswer answer,
               Answered answered) {
    const std::lock_guard held(lock);
    if (main == nullptr) return;
    main->async([self, answer = std::move(answer), answered = std::move(answered)] {
      if (self->isOpen()) answered(answer);
    });
  }
  bool isOpen() {
    const std::lock_guard held(lock);
    return main != nullptr;
  }

  std::mutex lock;
  // None once the owner let go of the waits.
  Platform::TaskQueue* main;
};

// A probe that dropped its promise unanswered tried nothing that reached a server.
OutputKit::ProbeAnswer ProbeWaits::given(std::future<OutputKit::ProbeAnswer>& answer) {
  try {
    return answer.get();
  } catch (const std::future_error&) {
    return OutputKit::ProbeResult::unreachable;
  }
}

ProbeWaits::ProbeWaits(Platform::TaskQueue& main) : shared_(std::make_shared<Shared>(main)) {}

// Only waits for a hand-over in progress, never for an answer.
ProbeWaits::~ProbeWaits() {
  const std::lock_guard held(shared_->lock);
  shared_->main = nullptr;
}

void ProbeWaits::wait(std::future<OutputKit::ProbeAnswer> answer, Answered answered) {
  // Kept outside the thread's work, which is lost with it when no thread can be started.
  const auto told = std::make_shared<Answered>(std::move(answered));
  try {
    std::thread([shared = shared_, answer = std::move(answer), told]() mutable {
      Platform::nameCurrentThread("Tessary test wait");
      shared->deliver(shared, given(answer), *told);
    }).detach();
  } catch (const std::system_error&) {
    // Nothing can wait for the answer: the test counts as one that reached nothing.
    shared_->deliver(shared_, OutputKit::ProbeResult::unreachable, *told);
  }
}

}  // namespace Studio
