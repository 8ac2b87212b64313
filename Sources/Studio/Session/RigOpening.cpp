/*
 * Builds a studio over a church's store. The week and the input catalogue are read first, because
 * the engine takes its input registry and sound settings from them and the runner its scenes. The
 * engine is made before the runner, which refers to it, and the action objects come after both.
 * Only when the hooks reach those objects does the engine start, the first scene go to Next and
 * the launch begin.
 */
#include <algorithm>
#include <utility>

#include "InputKit/Runtime/DeviceInputs.h"
#include "InputKit/Runtime/Permissions.h"
#include "Platform/Power/SysfsThermalSource.h"
#include "StreamEngine/Runner/HostCalendar.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "StreamBase/HostTicker.h"
#include "SupportKit/SupportLog.h"
#include "Studio/Session/Rig.h"
#include "Studio/Session/RigKinds.h"
#include "Studio/Session/RigStarting.h"
#include "Studio/StartingSetup.h"

namespace Studio {
namespace {

// The device inputs the standard maker made, remembered for the switchers' capture formats.
using Remembered = std::shared_ptr<std::weak_ptr<InputKit::DeviceInputs>>;

// This computer's devices as inputs, over the engine's sound and at its canvas.
Rig::Inputs deviceInputs(StreamBase::CanvasSize canvas,
                         std::shared_ptr<const InputKit::DeviceCatalog> catalog,
                         Platform::MainQueue& main, const Remembered& remembered) {
  // The canvas and the catalogue are held by value, but the queue only by reference, so it must
  // outlive this maker.
  return [canvas, catalog = std::move(catalog), &main,
          remembered](std::shared_ptr<SoundKit::SoundEngine> sound) {
    auto inputs = std::make_shared<InputKit::DeviceInputs>(
        std::move(sound), canvas, catalog, std::make_shared<InputKit::Permissions>(), main,
        InputKit::PageBrowsers{}, InputKit::NDIRuntime(InputKit::NDIRuntime::privateLibraryFolder()));
    *remembered = inputs;
    return std::shared_ptr<InputKit::InputMaker>(std::move(inputs));
  };
}

// The first camera in catalogue order, or none when the list holds no camera; the starting order
// of service is then made without one.
std::optional<StreamBase::SourceID> firstCamera(const SavedInputs::List& list) {
  const auto camera = std::find_if(list.begin(), list.end(), [](const SavedInput& input) {
    return input.kind == SavedInput::Kind::camera;
  });
  if (camera == list.end()) return std::nullopt;
  return camera->source();
}

}  // namespace

// A new kind of studio record has to be added here as well, because `open` gives the store exactly
// this list.
std::vector<SetupStore::SetupKind> Rig::kinds() {
  std::vector<SetupStore::SetupKind> kinds = StreamEngine::ChurchWeek::kinds;
  kinds.push_back(SavedInputs::kind);
  kinds.push_back(RigKinds::setupAnswers);
  kinds.push_back(RigKinds::sunday);
  kinds.push_back(RigKinds::usualService);
  return kinds;
}

std::unique_ptr<Rig> Rig::open(const std::string& account, const std::string& church,
                               const Folders& folders, std::shared_ptr<VolunteerLock> lock,
                               std::optional<SavedInputs::List> saved, Inputs inputs,
                               SetupStore::Defaults& destinations, SecretStore secrets,
                               bool everySecond, StreamBase::CanvasSize canvas,
                               Platform::MainQueue& main, Recorder record) {
  // The lock check is a closure that reads the flag when called, not a value fixed at opening. It
  // refers to `destinations`, which must therefore outlive the store.
  auto store = std::make_unique<SetupStore::SetupStore>(
      folders.setups(), account, church, kinds(),
      [&destinations] { return VolunteerLock::isLocked(destinations); },
      [](const std::string& kind, std::int64_t version) {
        static const Platform::Logger log = SupportKit::SupportLog::logger("Studio");
        log.error("set aside " + kind + " version " + std::to_string(version) +
                  ": a newer build wrote it");
      },
      StreamEngine::hostCalendar().timeZoneID());
  // Inputs handed in are stored first so that they load like any saved catalogue; a store
  // that cannot keep them still opens with what it holds.
  if (saved) (void)SavedInputs::save(*saved, *store);
  return std::make_unique<Rig>(std::move(store), folders, std::move(lock), std::move(inputs),
                               std::make_shared<InputKit::DeviceCatalog>(), destinations,
                               std::move(secrets), everySecond, canvas, main, std::move(record));
}

Rig::Rig(std::unique_ptr<SetupStore::SetupStore> store, const Folders& folders,
         std::shared_ptr<VolunteerLock> lock, Inputs inputs,
         std::shared_ptr<const InputKit::DeviceCatalog> catalog,
         SetupStore::Defaults& destinations, SecretStore secrets, bool everySecond,
         StreamBase::CanvasSize canvas, Platform::MainQueue& main, Recorder record)
    : main_(main),
      record_(std::move(record)),
      folders_(folders),
      everySecond_(everySecond),
      store_(std::move(store)),
      destinations_(destinations),
      preferences_(destinations),
      catalog_(std::move(catalog)) {
  week_ = std::make_shared<StreamEngine::ChurchWeek>(*store_, 1, main_);
  const StreamEngine::ChurchWeek::Loaded week = week_->load();

  // The catalogue: a first run starts from this computer's devices and keeps them at once.
  const SavedInputs::Loaded loaded = SavedInputs::load(*store_);
  SavedInputs::List list;
  // Only an empty outcome falls back to this computer's devices. A current or read-only catalogue
  // without a list gives an empty one, and nothing is saved over it.
  switch (loaded.outcome) {
    case SavedInputs::Loaded::Case::current:
    case SavedInputs::Loaded::Case::readOnly:
      list = loaded.list.value_or(SavedInputs::List{});
      break;
    case SavedInputs::Loaded::Case::empty:
      list = SavedInputs::starting(CatalogDeviceListing(*catalog_));
      (void)SavedInputs::save(list, *store_);
      break;
  }

  // The canvas is settled before anything is built on it: with an interrupted 720p service in the
  // journal, a requested 1080p gives way to 720p for the inputs and the engine alike.
  StreamEngine::EngineSettings settings = RigStarting::engine(
      RigStarting::canvas(folders_.place().journal, canvas, Platform::Date::now()));
  // Saved sound settings are taken whole; the starting ones are made only when the week has none,
  // and the two are not merged.
  const SoundKit::SoundSettings sound = week.sound.value_or(RigStarting::sound(list));
  graphics_ = std::make_shared<InputKit::GraphicsDrawer>(
      std::nullopt, std::nullopt, InputKit::GraphicsDrawer::bundledWordsFont(std::nullopt));

  // Shared by the input maker, which fills it, and the format closure below, which reads it. The
  // inner pointer is weak, so that closure does not keep the devices alive, and it stays empty
  // when the caller handed in its own `inputs`.
  const auto remembered = std::make_shared<std::weak_ptr<InputKit::DeviceInputs>>();
  // Reads `settings.canvas`, so it must stay ahead of the move of `settings` into the engine.
  if (!inputs) inputs = deviceInputs(settings.canvas, catalog_, main_, remembered);
  engine_ = std::make_unique<StreamEngine::StreamEngine>(
      std::move(settings), SavedInputs::registry(list), sound, graphics_,
      std::make_shared<RenderKit::CpuBackend>(), inputs,
      StreamEngine::StreamEngine::Tickers{std::make_shared<StreamBase::HostTicker>(false),
                                          std::make_shared<StreamBase::HostTicker>(true)},
      RenderKit::RenderClock::system(), main_, Platform::SysfsThermalSource::system());

  // A church with no readable show starts from the starting order of service, on its first
  // camera.
  SceneCore::SceneSetup setup =
      week.setup ? std::move(*week.setup) : StartingSetup::make(firstCamera(list));
  // Taken before `setup` is moved into the runner. With no scenes it is none, and nothing is put
  // in Next below.
  const std::optional<StreamBase::SceneID> first =
      setup.scenes.empty() ? std::nullopt : std::optional(setup.scenes.front().id);
  // The stream keys get their own copy of `secrets.read`, because `secrets` itself is moved into
  // `buildActions` later.
  runner_ = std::make_unique<StreamEngine::ServiceRunner>(
      *engine_, std::move(setup), SavedInputs::soundPage(list), folders_.place(), week_,
      std::nullopt, OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
      OutputKit::StreamKeys::readOnly(
          [read = secrets.read](const std::string& id) { return read(id); }),
      &Platform::Date::now, main_, Platform::SysfsThermalSource::system());
  // The plain engine pointer holds because `engine_` is declared before `runner_` and so is
  // destroyed after it. The answer is none for handed-in inputs, an unknown source or an input
  // that is not a camera.
  runner_->switcherFormat = [engine = engine_.get(),
                             remembered](const StreamBase::SourceID& source)
      -> std::optional<std::string> {
    const std::shared_ptr<InputKit::DeviceInputs> devices = remembered->lock();
    const std::optional<InputKit::SourceEntry> entry = engine->sources().entry(source);
    if (!devices || !entry) return std::nullopt;
    const auto* camera = entry->config().as<InputKit::CameraConfig>();
    if (camera == nullptr) return std::nullopt;
    return devices->chosenFormat(camera->deviceID, entry->role);
  };

  // Comes after the runner, whose plain pointer the closure keeps, and before `buildActions`,
  // which passes `send_` on.
  makeSend();
  lock_ = std::move(lock);
  buildActions(loaded, list, std::move(secrets));
  // Needs the health board, whose tick hook it sets. Until this call, sentences sent through
  // `sayer` are dropped, because the message hook is still empty.
  fillHooks();

  engine_->start();
  // The refusal can be ignored here: `send` has already made its sentence the message.
  if (first) {
    (void)send(SceneCore::ProgramOperation{SceneCore::ProgramOperation::PutInNextCase{*first}});
  }
  launch();
  if (everySecond_) startTimers();
  // Said after the first scene is sent, since an operation that succeeds clears the message and
  // would wipe this sentence.
  if (loaded.outcome == SavedInputs::Loaded::Case::readOnly) {
    say(std::string(SavedInputs::readOnlySentence));
  }
}

}  // namespace Studio
