#include "OutputKit/Stream/LiveDestinations.h"

#include <mutex>
#include <set>

#include "Platform/Dispatch/UnfairLock.h"

namespace OutputKit {

namespace {

struct Ids {
  Platform::UnfairLock lock;
  std::set<std::string> ids;
};

Ids& live() {
  static Ids value;
  return value;
}

}  // namespace

void LiveDestinations::insert(const std::string& id) {
  // The set's node is made and, when the id was there already, freed outside the lock.
  std::set<std::string> made{id};
  auto node = made.extract(made.begin());
  std::set<std::string>::insert_return_type kept;
  Ids& shared = live();
  std::lock_guard guard(shared.lock);
  kept = shared.ids.insert(std::move(node));
}

void LiveDestinations::remove(const std::string& id) {
  std::set<std::string>::node_type node;  // destroyed after the lock is given back
  Ids& shared = live();
  std::lock_guard guard(shared.lock);
  node = shared.ids.extract(id);
}

bool LiveDestinations::contains(const std::string& id) {
  Ids& shared = live();
  std::lock_guard guard(shared.lock);
  return shared.ids.contains(id);
}

}  // namespace OutputKit
