#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "InputKit/Adapters/Camera/CameraFormats.h"
#include "InputKit/Contract/ColourFix.h"
#include "InputKit/Contract/StampOrder.h"
#include "Platform/Capture/Camera/CameraDevice.h"
#include "Platform/Capture/Camera/CameraFrames.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/RealTime/AtomicCount.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/InputSink.h"

namespace InputKit {

// One capture of one camera, shared by every input that shows it. Its thread,
// "input.camera." + the device id, waits for the camera's pictures, brings the newest to
// '420v' BT.709, stamps it on the host clock with rising times and hands the same buffer with
// the same time to every input attached.
class CameraSession {
 public:
  // Called on the session's thread when the running capture breaks, with the sentence.
  using Failed = std::function<void(const CameraSession& session, const std::string& sentence)>;

  struct Receiver {
    std::shared_ptr<StreamBase::InputSink> sink;
    std::shared_ptr<Platform::AtomicCount> deliveries;
  };

  // How long the thread waits for a picture before it looks whether it should stop.
  static constexpr int waitMilliseconds = 100;

  CameraSession(std::string deviceID, std::string name,
                std::unique_ptr<Platform::CameraDevice> device,
                std::vector<Platform::CaptureFormat> formats, CameraFormats::Plan plan,
                Failed failed);
  // Ends the capture; never on the session's own thread.
  ~CameraSession();
  CameraSession(const CameraSession&) = delete;
  CameraSession& operator=(const CameraSession&) = delete;

  const std::string& deviceID() const { return deviceID_; }

  // Stores, or replaces, the receiver of the key.
  void add(const StreamBase::InputKey& key, Receiver receiver);
  // Removes the key's receiver; how many are left.
  std::size_t remove(const StreamBase::InputKey& key);

  // Sets the device as the plan says and starts capturing; a sentence when it could not.
  std::optional<std::string> start();

  // The sentences of a capture that broke.
  std::string stoppedSentence() const;
  std::string takenSentence() const;

 private:
  void capture();
  void deliver(const Platform::CameraDevice::Frame& frame);
  std::string couldNotOpen() const;

  const std::string deviceID_;
  const std::string name_;
  const std::vector<Platform::CaptureFormat> formats_;
  const CameraFormats::Plan plan_;
  const Failed failed_;
  std::unique_ptr<Platform::CameraDevice> device_;

  struct Attached {
    StreamBase::InputKey key;
    Receiver receiver;
  };

  Platform::UnfairLock receiversLock_;
  // Behind the lock; shared, so that the thread copies them without copying keys.
  std::unordered_map<StreamBase::InputKey, std::shared_ptr<const Attached>> receivers_;

  // The session thread's own.
  Platform::CameraDevice::Picture picture_;
  Platform::CameraFrames frames_;
  ColourFix colour_;
  StampOrder order_;
  std::vector<std::shared_ptr<const Attached>> copied_;

  std::atomic<bool> stopping_{false};
  std::unique_ptr<Platform::SerialQueue> thread_;  // last: ends before what it uses
};

}  // namespace InputKit
