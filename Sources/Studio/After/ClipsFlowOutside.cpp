#include <time.h>

#include "Platform/Dispatch/SerialQueue.h"
#include "Studio/After/ClipsFlow.h"

namespace Studio {

namespace {

double awakeSeconds() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

ClipsFlow::Outside ClipsFlow::Outside::of(Platform::MainQueue& main,
                                          const std::shared_ptr<SermonSender>& sender) {
  // Shared by every flow and never ended: a studio closing with a request under way must not
  // wait on the main queue for the request's end.
  static Platform::SerialQueue* const web =
      new Platform::SerialQueue("Tessary clip service", Platform::QualityOfService::userInitiated);
  static Platform::SerialQueue* const files =
      new Platform::SerialQueue("Tessary clip files", Platform::QualityOfService::utility);
  const Pellora::PelloraAPI api = sender->api();
  const Pellora::SentMarks marks = sender->marks();
  Outside outside;
  outside.precheck = [api, &main](const std::string& church,
                                       Answer<Pellora::Precheck> answer) {
    web->async([api, church, answer = std::move(answer), &main] {
      main.async([answer, result = api.precheck(church)] { answer(result); });
    });
  };
  outside.sent = [api, &main](const std::string& church,
                                   const std::vector<std::string>& fingerprints,
                                   Answer<std::vector<Pellora::SentSermon>> answer) {
    web->async([api, church, fingerprints, answer = std::move(answer), &main] {
      main.async([answer, result = api.sent(church, fingerprints)] { answer(result); });
    });
  };
  outside.fingerprint = [marks, &main](
                            const std::filesystem::path& file,
                            std::function<void(std::optional<std::string>)> answer) {
    files->async([marks, file, answer = std::move(answer), &main] {
      main.async([answer, found = marks.fingerprint(file)] { answer(found); });
    });
  };
  outside.suggest = [&main](const RecordedService& service, double duration,
                                   std::function<void(std::optional<SermonRange::Range>)> answer) {
    files->async([service, duration, answer = std::move(answer), &main] {
      main.async([answer, found = SermonRange::suggest(service.log, service.started, duration)] {
        answer(found);
      });
    });
  };
  outside.awakeClock = &awakeSeconds;
  return outside;
}

}  // namespace Studio
