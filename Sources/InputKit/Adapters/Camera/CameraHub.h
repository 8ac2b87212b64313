#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "InputKit/Adapters/Camera/CameraFormats.h"
#include "InputKit/Adapters/Camera/CameraSession.h"
#include "InputKit/Contract/CameraConfig.h"
#include "InputKit/Contract/InputRole.h"
#include "Platform/Capture/Camera/V4l2Calls.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Log/Logger.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// A device in a role: what the format chosen for it is remembered under.
struct CameraChosen {
  std::string device;  // the camera's id
  InputRole role;
  bool operator==(const CameraChosen&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("device", &CameraChosen::device),
                                field("role", &CameraChosen::role));
  }
};

// Keeps at most one capture per camera, however many inputs show it: two sources on one
// device, or the old and the new revision of a source while it is replaced, receive the same
// pictures from one session. Remembers which format each device was given in each role, so
// that a switcher keeps its format, and the last problem of each device.
class CameraHub {
 public:
  // Where cameras are found: the device node of a camera id, and the calls that reach it.
  struct System {
    std::shared_ptr<Platform::V4l2Calls> calls;
    std::function<std::optional<std::string>(const std::string& deviceID)> nodeOf;

    // The video nodes udev lists, through the system's calls.
    static System real();
  };

  using Chosen = CameraChosen;

  explicit CameraHub(StreamBase::CanvasSize canvas, System system = System::real());
  // Ends every capture.
  ~CameraHub();
  CameraHub(const CameraHub&) = delete;
  CameraHub& operator=(const CameraHub&) = delete;

  // Attaches an input to the camera's capture, making and starting it when there is none
  // (which blocks the caller meanwhile, and first waits for a capture of the camera that
  // another thread is ending). None on success, else the sentence.
  std::optional<std::string> attach(const StreamBase::InputKey& key, const CameraConfig& camera,
                                    InputRole role, std::shared_ptr<StreamBase::InputSink> sink,
                                    std::shared_ptr<Platform::AtomicCount> deliveries);
  // Removes the input; the last one stops the capture.
  void detach(const StreamBase::InputKey& key, const std::string& deviceID);

  std::optional<std::string> problem(const std::string& deviceID) const;
  std::optional<CameraFormats::Format> chosenFormat(const std::string& deviceID,
                                                    InputRole role) const;

 private:
  struct Core {
    Platform::UnfairLock lock;
    // Behind the lock.
    std::unordered_map<std::string, std::shared_ptr<CameraSession>> sessions;
    std::unordered_map<std::string, std::string> problems;
    std::unordered_map<Chosen, CameraFormats::Format> chosen;
    // Sessions that broke, kept until a caller's thread ends them: a session's own thread,
    // which reports the break, cannot end itself.
    std::vector<std::shared_ptr<CameraSession>> broken;
    // How many sessions of each device a caller is ending now. A device is not opened again
    // until they are closed: a second capture of a device that still streams is refused by
    // the driver, or loses its buffers when the first stops.
    std::unordered_map<std::string, int> ending;
    std::condition_variable_any ended;
  };

  static void discard(const std::weak_ptr<Core>& weakCore, const CameraSession& session,
                      const std::string& sentence);
  void endBroken();
  // The session left without inputs, and the broken ones, for the caller to end with `end`.
  std::vector<std::shared_ptr<CameraSession>> forget(const StreamBase::InputKey& key,
                                                     const std::string& deviceID);
  // Ends the sessions `forget` or the broken list gave, then lets their devices be opened again.
  void end(std::vector<std::shared_ptr<CameraSession>> sessions);

  const StreamBase::CanvasSize canvas_;
  const System system_;
  std::shared_ptr<Core> core_;
};

}  // namespace InputKit
