/*
 * Chooses the class of an input from the type its configuration holds. Cameras, sound devices and
 * screens get a driver and pass through `device`, which puts it under supervision; the other kinds
 * are built directly. The constructor makes the camera hub, the sound hardware and the process
 * list once, and the inputs that need them share them. Web pages also feed back: each page made is
 * noted in `pageBrowsers_`, which the process list reads through a callback to learn the process
 * ids of the browsers running now.
 */
#include "InputKit/Runtime/DeviceInputs.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "InputKit/Adapters/AppSound/AppSoundInput.h"
#include "InputKit/Adapters/Camera/CameraDriver.h"
#include "InputKit/Adapters/Camera/CameraHub.h"
#include "InputKit/Adapters/File/FileInput.h"
#include "InputKit/Adapters/Image/ImageInput.h"
#include "InputKit/Adapters/NDI/NDIInput.h"
#include "InputKit/Adapters/Page/PageSound.h"
#include "InputKit/Adapters/Page/WebPageInput.h"
#include "InputKit/Adapters/Pages/PagesInput.h"
#include "InputKit/Adapters/Screen/ScreenDriver.h"
#include "InputKit/Adapters/SoundDevice/PulseSoundHardware.h"
#include "InputKit/Adapters/SoundDevice/SoundDeviceDriver.h"
#include "InputKit/Runtime/DeviceInput.h"
#include "InputKit/Runtime/PulseProcesses.h"
#include "Platform/Time/HostClock.h"

namespace InputKit {

namespace {

// Seconds before an unreachable page is loaded again.
constexpr double pageRetry = 10;

}  // namespace

// `pageBrowsers_` must stay declared before `processes_`, whose callback copies that pointer while
// the members are being initialised. The callback holds the list itself and not this maker, so
// inputs that keep `processes_` may outlive the maker.
DeviceInputs::DeviceInputs(std::shared_ptr<SoundKit::SoundEngine> sound,
                           StreamBase::CanvasSize canvas,
                           std::shared_ptr<const DevicePresence> presence,
                           std::shared_ptr<const PermissionCheck> permissions,
                           Platform::MainQueue& main, PageBrowsers browsers, NDIRuntime ndi,
                           std::optional<CameraHub::System> cameras)
    : sound_(std::move(sound)),
      canvas_(canvas),
      presence_(std::move(presence)),
      permissions_(std::move(permissions)),
      main_(main),
      browsers_(browsers ? std::move(browsers) : chromiumPages({})),
      pageBrowsers_(std::make_shared<Browsers>()),
      soundHardware_(std::make_shared<PulseSoundHardware>()),
      processes_(std::make_shared<PulseProcesses>(
          std::string(), [browsers = pageBrowsers_] { return browsers->now(); })),
      cameras_(std::make_shared<CameraHub>(
          canvas, cameras ? std::move(*cameras) : CameraHub::System::real())),
      ndi_(std::move(ndi)) {}

DeviceInputs::~DeviceInputs() = default;

// The mutex guards the list against `make`, which adds to it. Expired pages are swept out here, so
// the list does not grow with pages long gone.
std::vector<pid_t> DeviceInputs::Browsers::now() {
  std::vector<pid_t> running;
  std::lock_guard<std::mutex> hold(mutex);
  std::erase_if(pages, [](const std::weak_ptr<WebPageInput>& page) { return page.expired(); });
  for (const std::weak_ptr<WebPageInput>& page : pages) {
    const auto input = page.lock();
    // The last owner may let go of a page between the sweep and this `lock`, so the result is
    // tested again. While held, `input` keeps the page alive for its turn of the loop.
    if (!input) continue;
    // A page that has no browser at the moment adds nothing.
    if (const std::optional<pid_t> browser = input->browser()) running.push_back(*browser);
  }
  return running;
}

std::shared_ptr<PageSound> DeviceInputs::pages() {
  // Without a sound engine this stays null at every call, so callers must allow for null.
  if (!pages_ && sound_) pages_ = std::make_shared<PageSound>(sound_, processes_, main_);
  return pages_;
}

void DeviceInputs::hearPageHere(const std::optional<StreamBase::SourceID>& source) {
  // This may be the call that first makes the arbiter. Without a sound engine the choice is
  // dropped, not kept for later.
  if (const auto arbiter = pages()) arbiter->setHeardHere(source);
}

std::shared_ptr<Input> DeviceInputs::make(const StreamBase::InputKey& key,
                                          const InputConfig& config) {
  return make(key, config, InputRole::camera);
}

std::shared_ptr<Input> DeviceInputs::make(const StreamBase::InputKey& key,
                                          const InputConfig& config, InputRole role) {
  const std::string name = config.name();
  // The lambda is compiled once for each configuration type, and `if constexpr` keeps only the
  // matching branch. Its return type is spelled out because the branches return pointers to
  // different classes, while `std::visit` needs one type from them all.
  return std::visit(
      [&](const auto& payload) -> std::shared_ptr<Input> {
        using Payload = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<Payload, CameraConfig>) {
          // The id and name serve the supervision; the driver gets the whole configuration, the
          // shared hub and the role.
          return device(key, payload.deviceID, payload.deviceName, DeviceKind::camera,
                        std::make_shared<CameraDriver>(payload, cameras_, role));
        } else if constexpr (std::is_same_v<Payload, SoundDeviceConfig>) {
          return device(key, payload.deviceID, payload.deviceName, DeviceKind::sound,
                        std::make_shared<SoundDeviceDriver>(payload, sound_, soundHardware_));
        } else if constexpr (std::is_same_v<Payload, InputConfig::Image>) {
          return ImageInput::make(key, payload.url);
        } else if constexpr (std::is_same_v<Payload, FileConfig>) {
          return std::make_shared<FileInput>(key, payload, sound_, Platform::HostClock::now);
        } else if constexpr (std::is_same_v<Payload, PagesConfig>) {
          return PagesInput::make(key, payload, canvas_);
        } else if constexpr (std::is_same_v<Payload, WebPageConfig>) {
          // `pages()` hands over null when there is no sound engine, and the page is still made.
          auto page = WebPageInput::make(
              key, payload, canvas_, WebPageInput::Parts{pages(), processes_, browsers_, &main_},
              pageRetry);
          // The lock is taken only after the page is made, so it covers nothing but the addition
          // to the list.
          std::lock_guard<std::mutex> hold(pageBrowsers_->mutex);
          // The list holds the page weakly: noting it here does not keep it or its browser alive
          // once its owners let go.
          pageBrowsers_->pages.push_back(page);
          return page;
        } else if constexpr (std::is_same_v<Payload, NDIConfig>) {
          // A switcher's program is a full-screen picture that is never hidden.
          return NDIInput::make(key, payload.source, ndi_, sound_, role == InputRole::switcher);
        } else if constexpr (std::is_same_v<Payload, AppSoundConfig>) {
          // This is the same process list the web pages use, so it knows which browsers belong to
          // pages.
          return AppSoundInput::make(key, payload, processes_, sound_);
        } else {
          // A configuration type added without a branch of its own stops the build here instead of
          // being taken for a screen.
          static_assert(std::is_same_v<Payload, ScreenConfig>);
          return device(key, payload.displayID, payload.displayName, DeviceKind::screen,
                        std::make_shared<ScreenDriver>(payload, canvas_));
        }
      },
      config.value);
}

std::optional<std::string> DeviceInputs::chosenFormat(const std::string& camera,
                                                      InputRole role) const {
  // The hub is asked, not an input, so the caller needs only the camera's id and the role.
  const std::optional<CameraFormats::Format> format = cameras_->chosenFormat(camera, role);
  if (!format) return std::nullopt;
  return format->words();
}

// Each input has its own driver but shares the presence and permission checks. Both must be
// non-null: `DeviceInput::make` insists on it, so a null given to the constructor shows only when
// the first camera, sound device or screen is made. The polling period and the clock are left at
// their defaults.
std::shared_ptr<Input> DeviceInputs::device(const StreamBase::InputKey& key, std::string id,
                                            std::string name, DeviceKind kind,
                                            std::shared_ptr<DeviceDriver> driver) const {
  return DeviceInput::make(key, DeviceInput::Device{std::move(id), kind, std::move(name)},
                           DeviceInput::Supervised{std::move(driver), presence_, permissions_});
}

}  // namespace InputKit
