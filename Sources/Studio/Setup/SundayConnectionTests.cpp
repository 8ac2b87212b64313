// Connection tests of the session's destinations before a service. Each test is given only the
// key read when it starts, so that the answer kept speaks for that key: with it go the key's
// digest and the address tried, and an answer whose key or address has changed since counts as
// no test at all. Tests are numbered per destination; only the newest one's answer is kept.
#include <algorithm>
#include <utility>

#include "OutputKit/Service/StreamKeys.h"
#include "Platform/Crypto/Sha256.h"
#include "Studio/Setup/SundayActions.h"

namespace Studio {

namespace {

const SavedDestination* saved(const ServiceSession& session, const std::string& id) {
  const std::vector<SavedDestination>& destinations = session.destinations();
  const auto found = std::find_if(destinations.begin(), destinations.end(),
                                  [&](const SavedDestination& saved) { return saved.id == id; });
  return found == destinations.end() ? nullptr : &*found;
}

}  // namespace

void SundayActions::checkAgain(Platform::Date now) {
  checked_.set(now);
  std::vector<std::string> ids;
  for (const SavedDestination& destination : session_.destinations()) {
    if (session_.hasKey(destination) && !testing_->contains(destination.id)) {
      ids.push_back(destination.id);
    }
  }
  for (const std::string& id : ids) testConnect(id);
}

void SundayActions::testConnect(const std::string& id) {
  const SavedDestination* destination = saved(session_, id);
  if (destination == nullptr) return;
  const std::optional<OutputKit::StreamService> service = destination->service();
  if (!service) return;

  const std::optional<std::string> key = session_.keys().read(id);
  std::map<std::string, std::string> only;
  if (key) only.emplace(service->keyReference(), *key);
  Tested test{OutputKit::ProbeResult::noKey, key ? Platform::sha256Hex(*key) : std::string(),
              destination->address};
  const std::uint64_t number = ++started_[id];
  std::set<std::string> running = testing_.get();
  running.insert(id);
  testing_.set(std::move(running));

  waits_.wait(service->probe(OutputKit::StreamKeys::memory(std::move(only))),
              [this, id, number, test = std::move(test)](const OutputKit::ProbeAnswer& answer) {
                Tested result = test;
                result.answer = answer;
                tested(id, number, std::move(result));
              });
}

void SundayActions::tested(const std::string& id, std::uint64_t number, Tested result) {
  // A test started later is still running; its answer is the one to keep.
  if (started_[id] != number) return;
  std::map<std::string, Tested> probes = probes_.get();
  probes.insert_or_assign(id, std::move(result));
  probes_.set(std::move(probes));
  std::set<std::string> running = testing_.get();
  running.erase(id);
  testing_.set(std::move(running));
}

std::string SundayActions::keyDigest(const std::string& id) const {
  const std::optional<std::string> key = session_.keys().read(id);
  return key ? Platform::sha256Hex(*key) : std::string();
}

std::optional<OutputKit::ProbeAnswer> SundayActions::probe(const std::string& id) const {
  const std::map<std::string, Tested>& probes = probes_.get();
  const auto found = probes.find(id);
  if (found == probes.end()) return std::nullopt;
  const SavedDestination* destination = saved(session_, id);
  if (destination == nullptr || destination->address != found->second.address ||
      keyDigest(id) != found->second.keyDigest) {
    return std::nullopt;
  }
  return found->second.answer;
}

}  // namespace Studio
