#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Integration/Pipeline/MarkerPhase.h"
#include "OutputKit/Service/StreamService.h"
#include "OutputKit/Stream/OutputSize.h"
#include "Platform/Dispatch/LoopMainQueue.h"
#include "SetupStore/SetupStore.h"
#include "StreamEngine/Engine/StreamEngine.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "StreamEngine/Week/ChurchWeek.h"

namespace ServiceHarness {

// A whole service pipeline over real parts, assembled in the order the studio assembles an
// opened church: the week's saved setup (SetupStore, ChurchWeek), the engine on the CPU
// backend with the studio's host tickers (real-time where the system allows it, plain threads
// where it refuses), the marked test picture and tone as its inputs with a watch on the program
// that tells the tone where the picture's flash shows, and the service runner
// with its real service log, crash journal, recorder and stream output, stream keys held in
// memory and one destination, rtmp://127.0.0.1:<port>/live. Its main queue is a loop the
// caller runs.
//
// Folders under the root: "Setups", "Recordings", "Logs" and the file "carry-on journal.json",
// so a second pipeline over the same root finds what the first left behind.
//
// Main thread only: the thread that builds it runs its loop and calls everything else.
class ServicePipeline {
 public:
  struct Options {
    std::filesystem::path root;
    std::uint16_t rtmpPort = 1935;
    std::string key = "church-key";
  };

  static constexpr const char* destinationID = "church";
  static constexpr const char* destinationName = "Church stream";

  explicit ServicePipeline(Options options);
  // Shuts the service down when the caller has not.
  ~ServicePipeline();
  ServicePipeline(const ServicePipeline&) = delete;
  ServicePipeline& operator=(const ServicePipeline&) = delete;

  // Starts the engine, puts the show's first scene in Next and launches the runner (the crash
  // recovery's repair, then the recording folder's); `done` runs on the main queue once the
  // runner is ready. The loop must run for that.
  void launch(std::function<void()> done = {});
  // Goes live under `name`, recording or not, to the destinations given, each capped at
  // `ceiling`.
  std::optional<StreamEngine::RunnerRefusal> goLive(
      bool record, const std::vector<OutputKit::StreamService>& destinations,
      OutputKit::OutputSize ceiling = OutputKit::OutputSize::p1080,
      const std::string& name = "Sunday");
  // The scene to Live with a cut, as the operator would; then nothing in Next.
  void putOnLive(const std::string& scene);
  void putInNext(const std::string& scene);

  // Runs the loop until `condition` holds, at most `seconds`; gives whether it holds.
  bool runUntil(const std::function<bool()>& condition, double seconds);
  // Ends the open run and runs the loop until both its outputs have stopped, at most
  // `seconds`; gives whether they did. Then shuts the service down.
  bool end(double seconds = 30);
  // Ends what runs without waiting on the loop, and stops the engine; once.
  void shutdown();

  // The one destination: nginx's "live" application on 127.0.0.1.
  OutputKit::StreamService destination() const;
  StreamEngine::ServiceRunner& runner() const { return *runner_; }
  StreamEngine::StreamEngine& engine() const { return *engine_; }
  StreamEngine::ChurchWeek& week() const { return *week_; }
  Platform::LoopMainQueue& main() { return main_; }
  const StreamEngine::RunnerPlace& place() const { return place_; }
  // Where the program shows the marker's flash, once it has shown one.
  std::optional<double> markerPhase() const { return markerPhase_->seconds(); }
  // Whether the last two flashes showed at that phase.
  bool markerPhaseIsSteady() const { return markerPhase_->steady(); }

 private:
  const Options options_;
  const StreamEngine::RunnerPlace place_;
  const std::shared_ptr<MarkerPhase> markerPhase_ = std::make_shared<MarkerPhase>();
  Platform::LoopMainQueue main_;
  std::unique_ptr<SetupStore::SetupStore> store_;
  std::shared_ptr<StreamEngine::ChurchWeek> week_;
  std::unique_ptr<StreamEngine::StreamEngine> engine_;
  std::unique_ptr<StreamEngine::ServiceRunner> runner_;
  SceneCore::SceneSetup setup_;
  bool shutDown_ = false;
};

}  // namespace ServiceHarness
