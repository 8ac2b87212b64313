#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/SermonSender.h"

namespace AfterScreenTests {

// The clip flow's work outside the main queue, scripted so that none of it outlives the test
// (its real file work runs on a queue that would read the test's files after they are gone):
// the clip service never answers, and no fingerprint or suggestion is found.
inline Studio::ClipsFlow::Outside quietOutside(Platform::ManualMainQueue& main) {
  Studio::ClipsFlow::Outside scripted;
  scripted.precheck = [](const std::string&, auto) {};
  scripted.sent = [](const std::string&, const std::vector<std::string>&, auto) {};
  scripted.fingerprint = [](const std::filesystem::path&, auto answer) { answer(std::nullopt); };
  scripted.suggest = [](const Studio::RecordedService&, double, auto answer) {
    answer(std::nullopt);
  };
  scripted.awakeClock = [&main] { return main.now().seconds(); };
  return scripted;
}

// What may be under way when a sermon is to be sent: only with nothing under way may it start.
struct UnderWay {
  std::string what;
  Studio::SermonSender::Phase phase;
  bool pending;  // an unfinished upload is kept
  bool mayStart;
};

inline std::vector<UnderWay> underWayCases() {
  return {
      {"uploading", Studio::SermonSender::Phase::uploading(), false, false},
      {"preparing", Studio::SermonSender::Phase::preparing(), false, false},
      {"an unfinished upload", Studio::SermonSender::Phase::choosing(), true, false},
      {"nothing under way", Studio::SermonSender::Phase::choosing(), false, true},
  };
}

}  // namespace AfterScreenTests
