#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Adapters/Camera/CameraHub.h"
#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "InputKit/Adapters/Page/PageBrowsers.h"
#include "InputKit/Contract/DevicePresence.h"
#include "InputKit/Contract/InputMaker.h"
#include "InputKit/Contract/PermissionCheck.h"
#include "Platform/Dispatch/MainQueue.h"
#include "StreamBase/CanvasSize.h"

namespace SoundKit {
class SoundEngine;
}

namespace InputKit {

class DeviceDriver;
class PageSound;
class ProcessSoundSystem;
class WebPageInput;
class SoundHardware;

// The application's maker of inputs: turns a key and its configuration into the running object
// of the source's kind, started later by the runtime. Pictures, pages, video files and an app's
// sound are inputs of their own classes; cameras, sound devices and screens are device inputs
// over their kind's driver: cameras through one hub, so that one capture per camera serves all
// its sources; sound devices through PulseAudio; screens from the session's X server; NDI
// sources through the app's NDI runtime; web pages each in a browser of its own. Main queue.
class DeviceInputs final : public InputMaker {
 public:
  // Web pages live on the main queue; their browsers are Chromium on the session's sound server
  // unless others are given. Cameras are the ones udev lists, reached through the system's
  // calls, unless another system is given.
  DeviceInputs(std::shared_ptr<SoundKit::SoundEngine> sound, StreamBase::CanvasSize canvas,
               std::shared_ptr<const DevicePresence> presence,
               std::shared_ptr<const PermissionCheck> permissions, Platform::MainQueue& main,
               PageBrowsers browsers = {}, NDIRuntime ndi = NDIRuntime(),
               std::optional<CameraHub::System> cameras = std::nullopt);
  ~DeviceInputs() override;

  using InputMaker::make;
  // As a camera.
  std::shared_ptr<Input> make(const StreamBase::InputKey& key, const InputConfig& config) override;
  std::shared_ptr<Input> make(const StreamBase::InputKey& key, const InputConfig& config,
                              InputRole role) override;

  // The words of the capture format the hub chose for a camera in a role; none while none was
  // chosen.
  std::optional<std::string> chosenFormat(const std::string& camera, InputRole role) const;

  StreamBase::CanvasSize canvas() const { return canvas_; }

  // The one arbiter of the web pages' sound, made at its first use; none without a sound
  // engine.
  std::shared_ptr<PageSound> pages();
  void hearPageHere(const std::optional<StreamBase::SourceID>& source) override;

 private:
  // A device input over its kind's driver, watched for the device's presence and permission.
  std::shared_ptr<Input> device(const StreamBase::InputKey& key, std::string id, std::string name,
                                DeviceKind kind, std::shared_ptr<DeviceDriver> driver) const;

  const std::shared_ptr<SoundKit::SoundEngine> sound_;
  const StreamBase::CanvasSize canvas_;
  const std::shared_ptr<const DevicePresence> presence_;
  const std::shared_ptr<const PermissionCheck> permissions_;
  // The browsers of the web pages made, whose processes are never an application's.
  struct Browsers {
    std::mutex mutex;
    std::vector<std::weak_ptr<WebPageInput>> pages;
    std::vector<pid_t> now();
  };

  Platform::MainQueue& main_;
  const PageBrowsers browsers_;
  const std::shared_ptr<Browsers> pageBrowsers_;
  const std::shared_ptr<SoundHardware> soundHardware_;
  const std::shared_ptr<ProcessSoundSystem> processes_;
  const std::shared_ptr<CameraHub> cameras_;
  std::shared_ptr<PageSound> pages_;
  const NDIRuntime ndi_;
};

}  // namespace InputKit
