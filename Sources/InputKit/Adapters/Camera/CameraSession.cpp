/*
 * Captures one camera on a serial queue and gives each picture to the attached inputs. start()
 * applies the format plan and queues capture(), which loops until the stop flag is set or the
 * device fails, passing each picture to deliver(). Callers share the receiver map with that loop,
 * so it is touched only under receiversLock_.
 */
#include "InputKit/Adapters/Camera/CameraSession.h"

#include <cerrno>
#include <mutex>

#include "Platform/Dispatch/QualityOfService.h"

namespace InputKit {

CameraSession::CameraSession(std::string deviceID, std::string name,
                             std::unique_ptr<Platform::CameraDevice> device,
                             std::vector<Platform::CaptureFormat> formats, CameraFormats::Plan plan,
                             Failed failed)
    : deviceID_(std::move(deviceID)),
      name_(std::move(name)),
      formats_(std::move(formats)),
      plan_(std::move(plan)),
      failed_(std::move(failed)),
      device_(std::move(device)),
      thread_(std::make_unique<Platform::SerialQueue>(
          "input.camera." + deviceID_, Platform::QualityOfService::userInteractive)) {}

CameraSession::~CameraSession() {
  // The flag comes first so that capture() leaves its loop after the wait or picture in hand. The
  // queue ends before the device is stopped, because capture() uses the device.
  stopping_ = true;
  thread_.reset();
  device_->stop();
}

void CameraSession::add(const StreamBase::InputKey& key, Receiver receiver) {
  auto attached = std::make_shared<const Attached>(Attached{key, std::move(receiver)});
  std::lock_guard lock(receiversLock_);
  if (auto found = receivers_.find(key); found != receivers_.end()) {
    found->second.swap(attached);  // the one replaced goes after the lock
  } else {
    receivers_.emplace(key, std::move(attached));
  }
}

std::size_t CameraSession::remove(const StreamBase::InputKey& key) {
  // Declared before the lock, so destroyed after it: a sink let go here for the last time does not
  // run its destructor under the lock.
  std::shared_ptr<const Attached> removed;
  std::lock_guard lock(receiversLock_);
  if (auto found = receivers_.find(key); found != receivers_.end()) {
    removed = std::move(found->second);
    receivers_.erase(found);
  }
  return receivers_.size();
}

std::string CameraSession::couldNotOpen() const {
  return name_ + " could not be opened. Another app may be using it.";
}

std::string CameraSession::stoppedSentence() const {
  return name_ +
         " stopped. If it is on a USB hub or a long cable, plug it straight into this "
         "computer.";
}

std::string CameraSession::takenSentence() const {
  return name_ + " was taken by another app or by sleep.";
}

std::optional<std::string> CameraSession::start() {
  if (const auto* pinned = std::get_if<CameraFormats::Pinned>(&plan_)) {
    // A camera whose format cannot be set still runs, in the format it has.
    if (pinned->index < formats_.size() && device_->setFormat(formats_[pinned->index]) == 0) {
      device_->setFrameDuration(pinned->duration.value, pinned->duration.timescale);
    }
  } else if (const auto* unpinned = std::get_if<CameraFormats::Unpinned>(&plan_)) {
    if (unpinned->index >= formats_.size() || device_->setFormat(formats_[unpinned->index]) != 0) {
      return name_ + " could not be set to its picture format. Another app may be using it.";
    }
  }
  // Asked after the format is set, and stored before capture() is queued, since deliver() reads
  // picture_ without a lock.
  auto picture = device_->picture();
  if (!picture || !device_->start()) return couldNotOpen();
  picture_ = *picture;
  thread_->async([this] { capture(); });
  return std::nullopt;
}

void CameraSession::capture() {
  while (!stopping_) {
    auto next = device_->next(waitMilliseconds);
    if (!next) {
      // No V4L2 event says that the device was taken; a broken pipe is the nearest it comes.
      failed_(*this,
              next.error().code == std::errc::broken_pipe ? takenSentence() : stoppedSentence());
      device_->stop();
      return;
    }
    // Empty means that no picture came within the wait; the loop then looks at the flag again.
    if (*next) deliver(**next);
  }
}

void CameraSession::deliver(const Platform::CameraDevice::Frame& frame) {
  // The bytes and the time are read before release() gives the frame back, which happens even when
  // the conversion failed.
  Platform::PixelBuffer::Ref converted = frames_.convert(picture_, frame.bytes);
  const Platform::MediaTime time = frame.time;
  device_->release(frame);
  if (!converted) return;
  Platform::PixelBuffer::Ref fixed = colour_.rec709(converted);
  if (!fixed) return;
  const StreamBase::VideoFrame picture{std::move(fixed), order_.stamp(time)};
  {
    // Sinks are called from a copy, outside the lock, so add() and remove() need not wait for
    // them. An input removed meanwhile can still get this one picture.
    std::lock_guard lock(receiversLock_);
    // Keeps its room from picture to picture, so that copying allocates nothing.
    for (const auto& each : receivers_) copied_.push_back(each.second);
  }
  for (const auto& attached : copied_) {
    attached->receiver.deliveries->raise(1);
    attached->receiver.sink->video(picture, attached->key);
  }
  // Emptied now, so that removed inputs are not kept alive until the next picture and no input
  // gets one twice.
  copied_.clear();
}

}  // namespace InputKit
