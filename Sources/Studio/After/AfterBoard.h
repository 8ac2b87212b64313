#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Observe/Observable.h"
#include "Studio/After/RecordedService.h"
#include "Studio/After/ServiceHealth.h"
#include "Studio/Session/Folders.h"

namespace Studio {

// What the After area shows: the services recorded on this computer, how each went, each
// recording file's length, the service chosen, and whether a refresh runs. Nothing is stored:
// a refresh scans the two folders again off the main queue, summarises every service's log,
// and measures the files it has not measured before, one at a time. Main queue only.
class AfterBoard : public std::enable_shared_from_this<AfterBoard> {
 public:
  // The recording files being written now; called on the main queue.
  using InProgress = std::function<std::set<std::filesystem::path>()>;
  // The service log being written now, by the run that is open; called on the main queue.
  using LogInProgress = std::function<std::optional<std::filesystem::path>()>;
  // A recording's playing length in seconds, none when it cannot be read; blocks.
  using Measure = std::function<std::optional<double>(const std::filesystem::path&)>;

  // Where the blocking steps run: the scan (the operator waits for it), the summaries and the
  // measuring (they may follow later).
  struct Workers {
    std::shared_ptr<Platform::TaskQueue> scan;
    std::shared_ptr<Platform::TaskQueue> summaries;
    std::shared_ptr<Platform::TaskQueue> lengths;

    // Serial queues of their own: "Tessary after scan" at user-initiated, "Tessary after
    // summaries" and "Tessary after lengths" at utility.
    static Workers serial();
  };

  struct Setup {
    std::filesystem::path recordings;
    std::filesystem::path logs;
    InProgress inProgress;
    // None: no log counts as being written, and each log without its run's end was cut short.
    LogInProgress logInProgress;
    Workers workers = Workers::serial();
    // The playing length as the recording readers find it, by default.
    Measure measure;
    // The zone recording names are read in (an IANA name); the computer's when none.
    std::optional<std::string> timeZone;

    // The recordings folder and the service logs of the application's folders.
    static Setup of(const Folders& folders, InProgress inProgress, LogInProgress logInProgress);
  };

  static std::shared_ptr<AfterBoard> make(Platform::MainQueue& main, Setup setup);

  Platform::Observable<std::vector<RecordedService>> services{{}};
  // One summary per listed service, by its id.
  Platform::Observable<std::map<std::string, ServiceHealth>> health{{}};
  // Lengths in seconds by file; a measured file keeps its length, also once it is gone.
  Platform::Observable<std::map<std::filesystem::path, double>> lengths{{}};
  Platform::Observable<bool> isScanning{false};
  // The id of the service the operator chose; the views write it.
  Platform::Observable<std::optional<std::string>> selected{std::nullopt};

  // Scans, summarises and measures anew; `done` runs on the main queue at the end. While a
  // refresh runs, another returns at once (its `done` at once too) and changes nothing. A
  // running refresh keeps the board alive until it ends.
  void refresh(std::function<void()> done = {});

  // The selected service, else the first listed; none when nothing is listed.
  std::optional<RecordedService> service() const;
  // The summary of a service of the last refresh.
  std::optional<ServiceHealth> summary(const RecordedService& service) const;
  const std::filesystem::path& recordingsFolder() const { return setup_.recordings; }

 private:
  AfterBoard(Platform::MainQueue& main, Setup setup);

  void publish(std::vector<RecordedService> found, std::function<void()> done);
  void measureFrom(std::vector<RecordedPart> parts, std::size_t next, std::function<void()> done);
  void finish(const std::function<void()>& done);

  Platform::MainQueue& main_;
  const Setup setup_;
};

}  // namespace Studio
