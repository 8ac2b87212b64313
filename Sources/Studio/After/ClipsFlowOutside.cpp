/*
 * Connects the clip flow to its real surroundings: web requests run on one serial queue,
 * fingerprints and range suggestions on the file worker, and their results return to the main
 * queue. The workers reach the main queue only through a shared relay guarded by a mutex. When the
 * last copy of the token in `answering` goes, the relay closes and results that arrive later are
 * dropped.
 */
#include <time.h>

#include <mutex>

#include "Platform/Dispatch/SerialQueue.h"
#include "Studio/After/ClipFileWork.h"
#include "Studio/After/ClipsFlow.h"

namespace Studio {

namespace {

// Changes to the wall clock do not move this clock, so differences between two readings can be
// used for deadlines; 5 s and 250,000,000 ns read as 5.25.
double awakeSeconds() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Hands the workers' answers to the main queue until it is closed.
class Answers {
 public:
  explicit Answers(Platform::MainQueue& main) : main_(&main) {}

  // The lock is held across the hand-over, so once `close` has returned no worker is still using
  // the main queue. Callers work out the result while building the closure, before the lock is
  // taken, so a slow request does not hold up `close`.
  void post(std::function<void()> answer) {
    const std::lock_guard lock(mutex_);
    if (main_ != nullptr) main_->async(std::move(answer));
  }
  void close() {
    const std::lock_guard lock(mutex_);
    main_ = nullptr;
  }

 private:
  std::mutex mutex_;
  Platform::MainQueue* main_;
};

}  // namespace

ClipsFlow::Outside ClipsFlow::Outside::of(Platform::MainQueue& main,
                                          const std::shared_ptr<SermonSender>& sender) {
  // Shared by every flow and never ended: a studio closing with a request under way must not
  // wait on the main queue for the request's end.
  static Platform::SerialQueue* const web =
      new Platform::SerialQueue("Tessary clip service", Platform::QualityOfService::userInitiated);
  ClipFileWork* const files = &ClipFileWork::shared();
  const Pellora::PelloraAPI api = sender->api();
  const Pellora::SentMarks marks = sender->marks();
  const auto answers = std::make_shared<Answers>(main);
  Outside outside;
  // A shared_ptr runs its deleter even when it holds null, so this one merely counts owners. The
  // closures below capture `answers` but not this token; otherwise queued work would put off the
  // closing.
  outside.answering =
      std::shared_ptr<void>(nullptr, [answers](std::nullptr_t) { answers->close(); });
  outside.precheck = [api, answers](const std::string& church, Answer<Pellora::Precheck> answer) {
    web->async([api, church, answer = std::move(answer), answers] {
      answers->post([answer, result = api.precheck(church)] { answer(result); });
    });
  };
  outside.sent = [api, answers](const std::string& church,
                                const std::vector<std::string>& fingerprints,
                                Answer<std::vector<Pellora::SentSermon>> answer) {
    web->async([api, church, fingerprints, answer = std::move(answer), answers] {
      answers->post([answer, result = api.sent(church, fingerprints)] { answer(result); });
    });
  };
  outside.fingerprint = [files, marks, answers](
                            const std::filesystem::path& file,
                            std::function<void(std::optional<std::string>)> answer) {
    files->async([marks, file, answer = std::move(answer), answers] {
      answers->post([answer, found = marks.fingerprint(file)] { answer(found); });
    });
  };
  outside.suggest = [files, answers](
                        const RecordedService& service, double duration,
                        std::function<void(std::optional<SermonRange::Range>)> answer) {
    files->async([service, duration, answer = std::move(answer), answers] {
      answers->post([answer, found = SermonRange::suggest(service.log, service.started, duration)] {
        answer(found);
      });
    });
  };
  outside.awakeClock = &awakeSeconds;
  return outside;
}

}  // namespace Studio
