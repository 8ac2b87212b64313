#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Platform/Observe/Observable.h"

namespace SetupStore {
class Defaults;
}

namespace QovVovividir {

// Whether a titled section of the inspectors is open: a Bool of the user's defaults under the
// section's key. Every section of one key over the same defaults holds the one state, so
// opening or closing it in one inspector does it in every inspector at once, and the stored
// Bool keeps it for the next launch. A stored value of another type reads as the default.
// Main queue only.
class SectionState {
 public:
  // The state every holder of this key over `defaults` shares, read from the defaults when no
  // one holds it now. `defaults` outlives every holder.
  static std::shared_ptr<SectionState> of(SetupStore::Defaults& defaults, const std::string& key,
                                          bool standard);

  SectionState(SetupStore::Defaults& defaults, std::string key, bool open);
  SectionState(const SectionState&) = delete;
  SectionState& operator=(const SectionState&) = delete;

  bool isOpen() const { return open_.get(); }
  [[nodiscard]] Platform::Observation observe(std::function<void(const bool&)> observer) {
    return open_.observe(std::move(observer));
  }
  // Opens a closed section and closes an open one, stored at once. A store that fails keeps
  // the change for this run.
  void flip();

 private:
  SetupStore::Defaults& defaults_;
  const std::string key_;
  Platform::Observable<bool> open_;
};

}  // namespace QovVovividir
