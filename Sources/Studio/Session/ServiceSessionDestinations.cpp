// The saved destinations and their stream keys: adding, removing, updating, replacing a key,
// and saving the destination form.
#include <algorithm>
#include <utility>

#include "Studio/Session/Destinations.h"
#include "Studio/Session/ServiceSession.h"
#include "SupportKit/SupportLog.h"
#include "SupportKit/Trimmed.h"

namespace Studio {

namespace {

constexpr const char* notSaved = "Tessary could not save the change. Try again.";

// Made on first use and kept for later calls.
const Platform::Logger& logger() {
  static const Platform::Logger logger = SupportKit::SupportLog::logger("Studio");
  return logger;
}

}  // namespace

// The pointer leads into the observed list, so it must not be kept across a change of that list.
const SavedDestination* ServiceSession::find(const std::string& id) const {
  const auto& list = destinations_.get();
  const auto found = std::find_if(list.begin(), list.end(),
                                  [&](const SavedDestination& each) { return each.id == id; });
  return found == list.end() ? nullptr : &*found;
}

// Reads the observed list, so a changed list must be set before this is called. The runner's whole
// list is replaced each time, which also drops removed destinations.
void ServiceSession::handToRunner() {
  std::vector<OutputKit::StreamService> services;
  for (const SavedDestination& destination : destinations_.get()) {
    if (auto service = destination.service()) services.push_back(std::move(*service));
  }
  runner_.destinations = std::move(services);
}

std::optional<std::string> ServiceSession::keep(std::vector<SavedDestination> list) {
  // A list the defaults did not take is not shown either: what the views see is what a
  // relaunch finds.
  if (Platform::Expected<void> saved = Destinations::save(list, defaults_); !saved) {
    logger().error("The destinations could not be saved: " + saved.error().sentence);
    return notSaved;
  }
  destinations_.set(std::move(list));
  handToRunner();
  return std::nullopt;
}

// Everything that can be refused without a side effect is checked first, then the key is stored,
// and the list comes last. A destination therefore never appears in the list before its key was
// kept.
std::optional<std::string> ServiceSession::add(const SavedDestination& destination,
                                               const std::string& key) {
  const std::optional<OutputKit::StreamService> service = destination.service();
  if (!service) return typeTheAddress;
  if (auto problem = service->problem()) return problem;
  const std::string trimmed = SupportKit::trimmed(key);
  if (trimmed.empty()) return pasteTheKey;
  // Looked up before anything changes, because it decides the cleanup below: under an id already
  // in the list, the key belongs to a destination that still stands and must not be deleted.
  const bool known = find(destination.id) != nullptr;
  if (!keys_.save(trimmed, destination.id)) return keyNotKept;
  std::vector<SavedDestination> list = destinations_.get();
  list.push_back(destination);
  if (auto problem = keep(std::move(list))) {
    // The key of a destination that was never saved would stay behind unseen.
    if (!known) (void)keys_.remove(destination.id);
    return problem;
  }
  return std::nullopt;
}

// An id that is not in the list still goes through: the unchanged list is saved again and a key
// stored under that id is deleted.
void ServiceSession::remove(const std::string& id) {
  std::vector<SavedDestination> list = destinations_.get();
  std::erase_if(list, [&](const SavedDestination& each) { return each.id == id; });
  // The key goes only with the destination: a list that was not saved still names it.
  if (keep(std::move(list))) return;
  // By now the destination is gone from the list, so a failure here is logged and not reported to
  // the caller.
  if (!keys_.remove(id)) {
    logger().error("The stream key of the removed destination " + id +
                   " could not be deleted from the keyring.");
  }
}

// Works on a copy of the list, so a refused address or a failed save leaves the shown destinations
// untouched. The destination keeps its place, and with it the saved order.
std::optional<std::string> ServiceSession::update(const SavedDestination& destination) {
  std::vector<SavedDestination> list = destinations_.get();
  const auto place = std::find_if(list.begin(), list.end(), [&](const SavedDestination& each) {
    return each.id == destination.id;
  });
  // An unknown id gives the same empty answer as a successful update, so callers cannot tell the
  // two apart.
  if (place == list.end()) return std::nullopt;
  const std::optional<OutputKit::StreamService> service = destination.service();
  if (!service) return typeTheAddress;
  if (auto problem = service->problem()) return problem;
  *place = destination;
  return keep(std::move(list));
}

std::optional<std::string> ServiceSession::replaceKey(const std::string& id,
                                                      const std::string& key) {
  // Trimming comes before the empty check, so a key of nothing but spaces is refused and does not
  // replace the stored one.
  const std::string trimmed = SupportKit::trimmed(key);
  if (trimmed.empty()) return pasteTheKey;
  if (!keys_.save(trimmed, id)) return keyNotKept;
  return std::nullopt;
}

std::optional<std::string> ServiceSession::save(const DestinationForm& form) {
  if (auto problem = form.addressProblem()) return problem;
  if (auto problem = form.keyProblem()) return problem;
  const SavedDestination draft = form.draft();
  const std::optional<std::string> key = form.newKey();
  // A missing key is passed as empty text, which add() answers with the sentence asking for the
  // key.
  if (!form.editing()) return add(draft, key.value_or(""));
  if (auto problem = update(draft)) return problem;
  if (!key) return std::nullopt;
  // The destination is already saved at this point; a sentence returned from here concerns the key
  // alone.
  return replaceKey(draft.id, *key);
}

}  // namespace Studio
