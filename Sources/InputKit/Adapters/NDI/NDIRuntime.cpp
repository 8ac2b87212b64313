/*
 * Loads the NDI runtime through the bridge, opens receivers, lists sources and keeps the black
 * delay shared by the whole process. open, available and sources all go through load first, so
 * each call works with the current outcome of loading. load remembers the last outcome only to log
 * changes.
 */
#include "InputKit/Adapters/NDI/NDIRuntime.h"

#include <filesystem>
#include <mutex>
#include <utility>

#include "InputKit/Adapters/NDI/NDISourceName.h"
#include "NDIBridge/NDIBridge.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Process/PrivateLibraryFolder.h"
#include "SupportKit/SupportLog.h"

namespace InputKit {

namespace {

struct BlackDelay {
  Platform::UnfairLock lock;
  std::optional<double> seconds = NDIRuntime::standardBlackDelay;
};

BlackDelay& blackDelayBox() {
  // Never deleted, so threads still running while the process exits can go on using it.
  static BlackDelay* const box = new BlackDelay;
  return *box;
}

// The outcome last logged; the empty text at first, so that the first outcome is logged.
struct LoggedOutcome {
  std::mutex lock;
  std::optional<std::string> last = std::string();
};

LoggedOutcome& loggedOutcome() {
  static LoggedOutcome* const outcome = new LoggedOutcome;
  return *outcome;
}

// Whole milliseconds for the bridge, the fraction dropped: 0.5 gives 500. Zero, negative and NaN
// give 0, and too large a value gives the largest 32-bit number, as converting it directly would
// be undefined.
std::int32_t milliseconds(double seconds) {
  constexpr double most = 2147483647.0;
  const double value = seconds * 1000;
  if (!(value > 0)) return 0;
  if (value >= most) return static_cast<std::int32_t>(most);
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<double> NDIRuntime::blackDelay() {
  BlackDelay& box = blackDelayBox();
  std::lock_guard lock(box.lock);
  return box.seconds;
}

void NDIRuntime::setBlackDelay(std::optional<double> seconds) {
  BlackDelay& box = blackDelayBox();
  std::lock_guard lock(box.lock);
  box.seconds = seconds;
}

std::optional<std::string> NDIRuntime::privateLibraryFolder() {
  const auto folder = Platform::privateLibraryFolder();
  if (!folder) return std::nullopt;
  return folder->string();
}

std::optional<std::string> NDIRuntime::load(const std::optional<std::string>& frameworks) {
  ndi_set_bundled_dir(frameworks ? frameworks->c_str() : nullptr);
  const char* loaded = ndi_load();
  std::optional<std::string> result;
  if (loaded != nullptr) result = std::string(loaded);
  LoggedOutcome& outcome = loggedOutcome();
  {
    std::lock_guard lock(outcome.lock);
    // None stands for a runtime not found and differs from the empty text, so a first failure is
    // logged too.
    if (outcome.last == result) return result;
    outcome.last = result;
  }
  static const Platform::Logger log = SupportKit::SupportLog::logger("ndi");
  log.info("NDI runtime: " + result.value_or("not found"));
  return result;
}

NDIRuntime::NDIRuntime(std::optional<std::string> folder) : frameworks(std::move(folder)) {
  // The functions capture the folder and not `this`, so they stay valid when the runtime is copied
  // or moved.
  open = [folder = frameworks](const std::string& source) -> std::shared_ptr<NDIReceiving> {
    if (!load(folder)) return nullptr;
    void* handle = ndi_recv_open(source.c_str());
    if (handle == nullptr) return nullptr;
    return std::make_shared<NDIReceiver>(handle);
  };
  available = [folder = frameworks] { return load(folder).has_value(); };
}

std::vector<std::string> NDIRuntime::sources(double waiting) const {
  if (!load(frameworks)) return {};
  // One block with a slot of fixed size for each name; slot i starts at i × NDI_BRIDGE_NAME_BYTES.
  std::vector<char> slots(static_cast<std::size_t>(mostSources) * NDI_BRIDGE_NAME_BYTES, '\0');
  const std::int32_t count = ndi_sources(slots.data(), mostSources, milliseconds(waiting));
  std::vector<std::string> names;
  // A negative count gives no names, and one above mostSources cannot lead past the block.
  for (std::int32_t i = 0; i < count && i < mostSources; ++i) {
    const std::string_view slot(
        slots.data() + static_cast<std::ptrdiff_t>(i) * NDI_BRIDGE_NAME_BYTES,
        NDI_BRIDGE_NAME_BYTES);
    names.push_back(ndiSourceName(slot, NDI_BRIDGE_NAME_BYTES - 1));
  }
  return names;
}

}  // namespace InputKit
