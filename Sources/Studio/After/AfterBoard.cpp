/*
 * Fills the list of recorded services in three stages: scanning the folders, summarising the logs
 * and measuring the playing lengths. Each stage works on its own queue and returns to the main
 * queue, which publishes the result and starts the next stage, so the list appears before the
 * slower details. Every step holds the board by shared pointer, keeping it alive until the refresh
 * ends, and carries `done` along to the last one.
 */
#include "Studio/After/AfterBoard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Pellora/PlayingLength.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Studio/After/RecordedServices.h"

namespace Studio {

namespace fs = std::filesystem;

AfterBoard::Workers AfterBoard::Workers::serial() {
  using Platform::QualityOfService;
  return {std::make_shared<Platform::SerialQueue>("Tessary after scan",
                                                  QualityOfService::userInitiated),
          std::make_shared<Platform::SerialQueue>("Tessary after summaries",
                                                  QualityOfService::utility),
          std::make_shared<Platform::SerialQueue>("Tessary after lengths",
                                                  QualityOfService::utility)};
}

// Sets only the folders and the two callbacks; the other fields keep their defaults, and make
// supplies `measure` when it is empty.
AfterBoard::Setup AfterBoard::Setup::of(const Folders& folders, InProgress inProgress,
                                        LogInProgress logInProgress) {
  Setup setup;
  setup.recordings = folders.recordings;
  setup.logs = folders.place().logs;
  setup.inProgress = std::move(inProgress);
  setup.logInProgress = std::move(logInProgress);
  return setup;
}

// The board has to be owned by a shared pointer, because refresh calls shared_from_this, which
// throws without an owner.
std::shared_ptr<AfterBoard> AfterBoard::make(Platform::MainQueue& main, Setup setup) {
  if (!setup.measure) {
    setup.measure = [](const fs::path& file) { return Pellora::playingLength(file); };
  }
  return std::shared_ptr<AfterBoard>(new AfterBoard(main, std::move(setup)));
}

AfterBoard::AfterBoard(Platform::MainQueue& main, Setup setup)
    : main_(main), setup_(std::move(setup)) {}

void AfterBoard::refresh(std::function<void()> done) {
  // One refresh at a time. A second call starts nothing and runs its `done` at once, before the
  // running refresh has finished.
  if (isScanning.get()) {
    if (done) done();
    return;
  }
  isScanning.set(true);
  // Asked here, before the work changes queues, so the callback does not run on the scan queue.
  std::set<fs::path> writing = setup_.inProgress ? setup_.inProgress() : std::set<fs::path>{};
  setup_.workers.scan->async([self = shared_from_this(), writing = std::move(writing),
                              done = std::move(done)]() mutable {
    std::vector<RecordedService> found = RecordedServices::scan(
        self->setup_.recordings, self->setup_.logs, writing, self->setup_.timeZone);
    // Taken out first because the lambda below moves `self` away, leaving the worker without a
    // reference to the board.
    Platform::MainQueue& main = self->main_;
    main.async([self = std::move(self), found = std::move(found), done = std::move(done)]() mutable {
      self->publish(std::move(found), std::move(done));
    });
  });
}

void AfterBoard::publish(std::vector<RecordedService> found, std::function<void()> done) {
  services.set(found);
  const std::optional<std::string>& chosen = selected.get();
  const bool stillListed =
      chosen && std::any_of(found.begin(), found.end(),
                            [&](const RecordedService& service) { return service.id == *chosen; });
  // Keeps the choice while its service is listed. With "b" chosen and "a" and "c" found, "a"
  // becomes the choice; with nothing found there is none.
  if (!stillListed) {
    selected.set(found.empty() ? std::nullopt : std::optional<std::string>(found.front().id));
  }
  const std::optional<fs::path> writing =
      setup_.logInProgress ? setup_.logInProgress() : std::nullopt;
  struct Summarised {
    std::string id;
    std::optional<fs::path> log;
    ServiceHealth::Service service;
  };
  std::vector<Summarised> logs;
  std::vector<RecordedPart> parts;
  for (const RecordedService& service : found) {
    // Paths are compared in normal form, without touching the disk: `logs/./a` equals `logs/a`. A
    // service without a log never counts as running.
    const bool isRunning =
        service.log && writing && service.log->lexically_normal() == writing->lexically_normal();
    logs.push_back({service.id, service.log, {isRunning, service.parts}});
    parts.insert(parts.end(), service.parts.begin(), service.parts.end());
  }
  setup_.workers.summaries->async([self = shared_from_this(), logs = std::move(logs),
                                   parts = std::move(parts), done = std::move(done)]() mutable {
    std::map<std::string, ServiceHealth> summaries;
    for (const Summarised& each : logs) {
      summaries[each.id] = ServiceHealth::summarise(ServiceHealth::lines(each.log), each.service);
    }
    Platform::MainQueue& main = self->main_;
    main.async([self = std::move(self), summaries = std::move(summaries), parts = std::move(parts),
                done = std::move(done)]() mutable {
      // Replaces the whole map, so services no longer listed lose their summaries; measured
      // lengths stay.
      self->health.set(std::move(summaries));
      self->measureFrom(std::move(parts), 0, std::move(done));
    });
  });
}

// One file at a time: a file being written is never opened while it grows, and one measured
// before is not opened again.
void AfterBoard::measureFrom(std::vector<RecordedPart> parts, std::size_t next,
                             std::function<void()> done) {
  // With the first part measured, the second being recorded and the third new, `next` goes from 0
  // to 2.
  while (next < parts.size() &&
         (parts[next].isRecordingNow || lengths.get().contains(parts[next].url))) {
    ++next;
  }
  // Also ends the refresh at once when there are no parts.
  if (next == parts.size()) {
    finish(done);
    return;
  }
  // Copied out because the lambda takes over `parts`.
  const fs::path file = parts[next].url;
  setup_.workers.lengths->async([self = shared_from_this(), file, parts = std::move(parts), next,
                                 done = std::move(done)]() mutable {
    const std::optional<double> seconds = self->setup_.measure(file);
    Platform::MainQueue& main = self->main_;
    main.async([self = std::move(self), file, seconds, parts = std::move(parts), next,
                done = std::move(done)]() mutable {
      // A length that is absent or not finite is not stored, so the file is tried again at the
      // next refresh; this one moves on to the next part.
      if (seconds && std::isfinite(*seconds)) {
        std::map<fs::path, double> measured = self->lengths.get();
        measured[file] = *seconds;
        self->lengths.set(std::move(measured));
      }
      self->measureFrom(std::move(parts), next + 1, std::move(done));
    });
  });
}

void AfterBoard::finish(const std::function<void()>& done) {
  // Cleared before `done` runs, so `done` can start another refresh.
  isScanning.set(false);
  if (done) done();
}

std::optional<RecordedService> AfterBoard::service() const {
  const std::vector<RecordedService>& listed = services.get();
  // A chosen id that is not listed falls through to the first service, as does no choice at all.
  if (const std::optional<std::string>& chosen = selected.get()) {
    for (const RecordedService& each : listed) {
      if (each.id == *chosen) return each;
    }
  }
  if (listed.empty()) return std::nullopt;
  return listed.front();
}

std::optional<ServiceHealth> AfterBoard::summary(const RecordedService& service) const {
  const auto& summaries = health.get();
  const auto found = summaries.find(service.id);
  // None as long as no summary has been published for this id, as between the first list and its
  // summaries.
  if (found == summaries.end()) return std::nullopt;
  return found->second;
}

}  // namespace Studio
