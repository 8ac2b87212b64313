/*
 * Shares one capture per camera among the inputs that want it. The first attach for a device opens
 * it, plans its format and starts a session; later ones join that session, and the detach that
 * leaves it without receivers ends it. A session that fails while running is moved aside by
 * discard and ended by a later attach or detach, or with the hub. The maps in the core are guarded
 * by its lock, but sessions are started and ended outside it, and the `ending` counts make a new
 * attach wait until the old capture of that device has gone.
 */
#include "InputKit/Adapters/Camera/CameraHub.h"

#include <mutex>

#include "Platform/Hardware/VideoCaptureNodes.h"
#include "SupportKit/SupportLog.h"

namespace InputKit {

namespace {

const Platform::Logger& hubLog() {
  static const Platform::Logger log = SupportKit::SupportLog::logger("InputKit");
  return log;
}

std::string_view wordOf(InputRole role) {
  return role == InputRole::camera ? "camera" : "switcher";
}

// Null for a refusal and for the session default, which carry no format to record.
const CameraFormats::Format* formatOf(const CameraFormats::Plan& plan) {
  if (const auto* pinned = std::get_if<CameraFormats::Pinned>(&plan)) return &pinned->format;
  if (const auto* unpinned = std::get_if<CameraFormats::Unpinned>(&plan)) return &unpinned->format;
  return nullptr;
}

}  // namespace

CameraHub::System CameraHub::System::real() {
  return {Platform::V4l2Calls::system(),
          [](const std::string& deviceID) -> std::optional<std::string> {
            for (const Platform::VideoCaptureNode& node : Platform::VideoCaptureNodes::all()) {
              if (node.id == deviceID) return node.devnode;
            }
            return std::nullopt;
          }};
}

CameraHub::CameraHub(StreamBase::CanvasSize canvas, System system)
    : canvas_(canvas), system_(std::move(system)), core_(std::make_shared<Core>()) {}

CameraHub::~CameraHub() {
  std::unordered_map<std::string, std::shared_ptr<CameraSession>> running;
  std::vector<std::shared_ptr<CameraSession>> broken;
  {
    // The sessions are taken out under the lock but destroyed after it is released: a capture
    // reporting a failure takes the same lock in discard, and ending it with the lock held could
    // wait forever.
    std::lock_guard lock(core_->lock);
    running.swap(core_->sessions);
    broken.swap(core_->broken);
  }
  // Each capture's thread ends here, so none of them holds the core after this.
  running.clear();
  broken.clear();
}

std::optional<std::string> CameraHub::attach(const StreamBase::InputKey& key,
                                             const CameraConfig& camera, InputRole role,
                                             std::shared_ptr<StreamBase::InputSink> sink,
                                             std::shared_ptr<Platform::AtomicCount> deliveries) {
  const std::string& id = camera.deviceID;
  const std::string& name = camera.deviceName;
  CameraSession::Receiver receiver{std::move(sink), std::move(deliveries)};
  endBroken();
  std::shared_ptr<CameraSession> made;
  {
    std::unique_lock lock(core_->lock);
    // While an old session for this device is still closing, opening the device again could find
    // it busy. The wait gives up the lock, so end can lower the count.
    core_->ended.wait(lock, [&] { return !core_->ending.contains(id); });
    // A joining input takes the capture as it runs: its own role and the canvas play no part in
    // the format.
    if (const auto found = core_->sessions.find(id); found != core_->sessions.end()) {
      found->second->add(key, std::move(receiver));
      return std::nullopt;
    }
    // The lock is held from the lookup above until the session is in the map, so two inputs
    // attaching at once cannot both open the device.
    const std::optional<std::string> node = system_.nodeOf(id);
    if (!node) return name + " could not be found.";
    auto device = Platform::CameraDevice::open(system_.calls, *node);
    if (!device) return name + " could not be opened. Another app may be using it.";
    std::vector<Platform::CaptureFormat> formats = (*device)->formats();
    const Chosen chosen{id, role};
    const auto kept = core_->chosen.find(chosen);
    CameraFormats::Plan plan = CameraFormats::plan(
        role, CameraFormats::candidates(formats), canvas_,
        kept == core_->chosen.end() ? std::nullopt : std::optional(kept->second));
    if (const auto* refused = std::get_if<CameraFormats::Refused>(&plan)) return refused->sentence;
    if (const CameraFormats::Format* format = formatOf(plan)) {
      if (kept == core_->chosen.end()) {
        hubLog().notice(name + " as a " + std::string(wordOf(role)) + ": " + format->words());
      } else if (!(kept->second == *format)) {
        hubLog().notice(name + " changed format from " + kept->second.words() + " to " +
                        format->words());
      }
      core_->chosen.insert_or_assign(chosen, *format);
    }
    // The core owns the session and the session owns this callback; a strong pointer would close
    // the circle and keep both alive.
    const std::weak_ptr<Core> weakCore = core_;
    made = std::make_shared<CameraSession>(
        id, name, std::move(*device), std::move(formats), std::move(plan),
        [weakCore](const CameraSession& session, const std::string& sentence) {
          discard(weakCore, session, sentence);
        });
    // The receiver is added before the start, so the first picture already has somewhere to go.
    made->add(key, std::move(receiver));
    core_->sessions.emplace(id, made);
    core_->problems.erase(id);
  }
  const std::optional<std::string> refused = made->start();
  if (!refused) return std::nullopt;
  // Drops the local reference, so that the one held by the list passed to end can be the last and
  // the device really closes there.
  made.reset();
  // Ends the capture here, outside the lock, unless another input joined it meanwhile.
  end(forget(key, id));
  std::lock_guard lock(core_->lock);
  core_->problems.insert_or_assign(id, *refused);
  return refused;
}

std::vector<std::shared_ptr<CameraSession>> CameraHub::forget(const StreamBase::InputKey& key,
                                                              const std::string& deviceID) {
  std::vector<std::shared_ptr<CameraSession>> ending;
  std::lock_guard lock(core_->lock);
  ending.swap(core_->broken);
  const auto found = core_->sessions.find(deviceID);
  if (found != core_->sessions.end() && found->second->remove(key) == 0) {
    ending.push_back(std::move(found->second));
    core_->sessions.erase(found);
  }
  // Counted under the same lock that removes the session from the map, so an attach sees either
  // the session or its ending, never a gap between them. Broken sessions of other devices are
  // gathered and counted too.
  for (const std::shared_ptr<CameraSession>& session : ending) ++core_->ending[session->deviceID()];
  return ending;
}

void CameraHub::end(std::vector<std::shared_ptr<CameraSession>> sessions) {
  std::vector<std::string> devices;
  // The ids are copied first because the sessions that hold them are about to go.
  for (const std::shared_ptr<CameraSession>& session : sessions) {
    devices.push_back(session->deviceID());
  }
  // Each capture stops and its device closes here, outside the lock.
  sessions.clear();
  {
    std::lock_guard lock(core_->lock);
    for (const std::string& device : devices) {
      const auto counted = core_->ending.find(device);
      // One device can have several sessions ending at once: a count of 2 drops to 1 and still
      // holds attach back, and only the last one removes the entry.
      if (counted != core_->ending.end() && --counted->second <= 0) core_->ending.erase(counted);
    }
  }
  // Waiters may be waiting for different devices, so all are woken and each checks its own.
  core_->ended.notify_all();
}

void CameraHub::endBroken() {
  std::vector<std::shared_ptr<CameraSession>> broken;
  {
    std::lock_guard lock(core_->lock);
    broken.swap(core_->broken);
    for (const std::shared_ptr<CameraSession>& session : broken) {
      ++core_->ending[session->deviceID()];
    }
  }
  end(std::move(broken));
}

void CameraHub::detach(const StreamBase::InputKey& key, const std::string& deviceID) {
  end(forget(key, deviceID));
}

void CameraHub::discard(const std::weak_ptr<Core>& weakCore, const CameraSession& session,
                        const std::string& sentence) {
  const std::shared_ptr<Core> core = weakCore.lock();
  if (!core) return;
  std::lock_guard lock(core->lock);
  const auto found = core->sessions.find(session.deviceID());
  // A session already replaced is left alone.
  if (found == core->sessions.end() || found->second.get() != &session) return;
  // The session is kept in `broken` rather than destroyed here, because it is the one making this
  // call and its capture would have to end from within its own callback.
  core->broken.push_back(std::move(found->second));
  core->sessions.erase(found);
  core->problems.insert_or_assign(session.deviceID(), sentence);
}

// The sentence outlives the session that failed and stays until a new session for the device is
// set up.
std::optional<std::string> CameraHub::problem(const std::string& deviceID) const {
  std::lock_guard lock(core_->lock);
  const auto found = core_->problems.find(deviceID);
  if (found == core_->problems.end()) return std::nullopt;
  return found->second;
}

std::optional<CameraFormats::Format> CameraHub::chosenFormat(const std::string& deviceID,
                                                             InputRole role) const {
  std::lock_guard lock(core_->lock);
  const auto found = core_->chosen.find(Chosen{deviceID, role});
  if (found == core_->chosen.end()) return std::nullopt;
  return found->second;
}

}  // namespace InputKit
