/*
 * Assembles the saved week, the engine and the runner, and drives them from the caller's loop. The
 * constructor loads the week first, since its sound settings go to the engine and its setup to the
 * runner. One marker phase is shared by the watch on the engine's bus, which learns it, and the
 * tone, which reads it. After launch the caller runs the loop until the runner is ready, goes live
 * and ends; shutdown happens once, by whichever path comes first.
 */
#include "Integration/Pipeline/ServicePipeline.h"

#include <chrono>
#include <utility>

#include "HealthWatch/Detectors/FrozenPicture.h"
#include "HealthWatch/Detectors/PictureBlack.h"
#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"
#include "Integration/Pipeline/FlashWatch.h"
#include "Integration/Pipeline/HarnessChurch.h"
#include "Platform/Power/SysfsThermalSource.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "StreamEngine/Recovery/Recovery.h"
#include "SupportKit/CrashJournal.h"

namespace ServiceHarness {
namespace {

using StreamEngine::ServiceRunner;

// A later pipeline finds the earlier one's journal only because these names stay the same.
StreamEngine::RunnerPlace placeUnder(const std::filesystem::path& root) {
  return {root / "Recordings", root / "Logs", root / "carry-on journal.json"};
}

// The canvas of an interrupted service, so that carrying it on keeps its picture size;
// otherwise 1920×1080.
StreamBase::CanvasSize canvasOf(const StreamEngine::RunnerPlace& place) {
  const SupportKit::CrashJournal journal(place.journal, ServiceRunner::journalHeartbeat);
  const auto entry = journal.unfinished(StreamEngine::Recovery::offeredFor, Platform::Date::now());
  if (!entry || !entry->canvas || *entry->canvas <= 0) return StreamBase::CanvasSize::hd;
  // Multiplied before it is divided: a height of 720 gives 1280, while 16 / 9 on its own is 1 in
  // whole numbers.
  return StreamBase::CanvasSize(*entry->canvas * 16 / 9, *entry->canvas);
}

}  // namespace

ServicePipeline::ServicePipeline(Options options)
    : options_(std::move(options)), place_(placeUnder(options_.root)) {
  // The week's saved setup first: it decides the show and the sound settings.
  store_ = std::make_unique<SetupStore::SetupStore>(
      options_.root / "Setups", "Harness", "St Anne's", StreamEngine::ChurchWeek::kinds,
      [] { return false; }, nullptr, "UTC");
  week_ = std::make_shared<StreamEngine::ChurchWeek>(*store_, 1, main_);
  const StreamEngine::ChurchWeek::Loaded loaded = week_->load();

  StreamEngine::StreamEngine::Settings settings;
  settings.canvas = canvasOf(place_);
  settings.look = [](const Platform::PixelBuffer& picture) {
    return HealthWatch::FrozenPicture::signature(picture);
  };
  settings.black = [](const Platform::PixelBuffer& picture) {
    return HealthWatch::PictureBlack::isBlack(picture);
  };
  // With no saved sound settings, the service starts at unity gain.
  const SoundKit::SoundSettings sound =
      loaded.sound.value_or(SoundKit::SoundSettings{StreamBase::Gain::unity, {}});
  // The maker is handed the sound engine when the inputs are set up, so the tone writes to the
  // same one the program is mixed from.
  engine_ = std::make_unique<StreamEngine::StreamEngine>(
      settings, HarnessChurch::sources(), sound,
      std::make_shared<InputKit::GraphicsDrawer>(std::nullopt, std::nullopt, std::nullopt),
      std::make_shared<RenderKit::CpuBackend>(),
      [phase = markerPhase_](std::shared_ptr<SoundKit::SoundEngine> engine) {
        return std::make_shared<MarkedInputs>(std::move(engine), phase);
      },
      StreamEngine::StreamEngine::Tickers::host(), RenderKit::RenderClock::system(), main_,
      Platform::SysfsThermalSource::system());
  // This closes the loop: flashes seen in the finished program set the phase at which the tone
  // beeps.
  engine_->bus().attach(std::make_shared<FlashWatch>(markerPhase_));

  // Kept as a member because launch reads its first scene.
  setup_ = loaded.setup.value_or(HarnessChurch::show());
  runner_ = std::make_unique<ServiceRunner>(
      *engine_, setup_, HarnessChurch::soundPage(), place_, week_, std::nullopt,
      OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
      OutputKit::StreamKeys::memory({{destinationID, options_.key}}), &Platform::Date::now, main_,
      Platform::SysfsThermalSource::system());
  runner_->destinations = {destination()};
}

ServicePipeline::~ServicePipeline() {
  shutdown();
  // The runner goes before the engine, to which it was given a reference.
  runner_.reset();
  engine_.reset();
}

void ServicePipeline::launch(std::function<void()> done) {
  engine_->start();
  // A saved show may have no scenes; nothing is then put in Next.
  if (!setup_.scenes.empty()) putInNext(setup_.scenes.front().id.rawValue);
  runner_->launch(std::move(done));
}

std::optional<StreamEngine::RunnerRefusal> ServicePipeline::goLive(
    bool record, const std::vector<OutputKit::StreamService>& destinations,
    OutputKit::OutputSize ceiling, const std::string& name) {
  StreamEngine::GoLive choice{name, record, destinations, {}, false};
  for (const OutputKit::StreamService& each : destinations) {
    // Ceilings are keyed by destination id, so the same destination listed twice has one entry.
    choice.ceilings.insert_or_assign(each.id, ceiling);
  }
  return runner_->goLive(choice);
}

void ServicePipeline::putOnLive(const std::string& scene) {
  // The take that follows names no scene and acts on Next, so the scene must be put there first.
  putInNext(scene);
  (void)runner_->controller().send(
      SceneCore::ProgramOperation{
          SceneCore::ProgramOperation::TakeCase{SceneCore::SceneTransition::cut()}},
      std::nullopt);
}

void ServicePipeline::putInNext(const std::string& scene) {
  (void)runner_->controller().send(
      SceneCore::ProgramOperation{
          SceneCore::ProgramOperation::PutInNextCase{StreamBase::SceneID(scene)}},
      std::nullopt);
}

bool ServicePipeline::runUntil(const std::function<bool()>& condition, double seconds) {
  // A steady clock, so a change to the system's time neither shortens nor lengthens the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition() && std::chrono::steady_clock::now() < deadline) main_.runFor(0.05);
  // Asked once more, so a condition met during the last 50 ms pass still counts. One that is
  // always false simply runs the loop for the full time.
  return condition();
}

bool ServicePipeline::end(double seconds) {
  // Held by the completion too, which may come after this returns.
  const auto ended = std::make_shared<bool>(false);
  runner_->end([ended] { *ended = true; });
  const bool stopped = runUntil([&ended] { return *ended; }, seconds);
  // Shuts down even when the wait ran out; the result still tells whether the outputs stopped in
  // time.
  shutdown();
  return stopped;
}

void ServicePipeline::shutdown() {
  if (shutDown_) return;
  // Set before the runner is told, so the destructor does nothing more after an explicit end or
  // shutdown.
  shutDown_ = true;
  runner_->shutdown();
}

OutputKit::StreamService ServicePipeline::destination() const {
  // The id is the one under which the constructor stored the stream key, so the two must stay the
  // same.
  return OutputKit::StreamService(destinationID, destinationName,
                                  "rtmp://127.0.0.1:" + std::to_string(options_.rtmpPort) + "/live",
                                  std::nullopt, false);
}

}  // namespace ServiceHarness
