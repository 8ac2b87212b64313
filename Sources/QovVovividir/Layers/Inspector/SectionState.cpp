/*
 * Keeps one map for the whole process from a defaults store and a key to the state its holders
 * share. The map holds weak references, so a state lives only while a section holds it; `of` hands
 * out the living one or makes it from the stored Bool, and `flip` writes the store before it
 * changes the observed value.
 */
#include "QovVovividir/Layers/Inspector/SectionState.h"

#include <map>
#include <optional>
#include <utility>

#include "SetupStore/Defaults.h"

namespace QovVovividir {

namespace {

using Holders = std::map<std::pair<const SetupStore::Defaults*, std::string>,
                         std::weak_ptr<SectionState>>;

bool storedOr(SetupStore::Defaults& defaults, const std::string& key, bool standard) {
  const std::optional<SetupStore::Defaults::Value> stored = defaults.value(key);
  const bool* flag = stored ? std::get_if<bool>(&*stored) : nullptr;
  return flag != nullptr ? *flag : standard;
}

}  // namespace

std::shared_ptr<SectionState> SectionState::of(SetupStore::Defaults& defaults,
                                               const std::string& key, bool standard) {
  // Never destroyed: sections may be let go while the process ends.
  static auto* const holders = new Holders;
  // Entries whose last holder is gone are swept before `held` is taken, as erasing an element
  // would leave a reference to it dangling.
  std::erase_if(*holders, [](const auto& each) { return each.second.expired(); });
  std::weak_ptr<SectionState>& held = (*holders)[{&defaults, key}];
  std::shared_ptr<SectionState> state = held.lock();
  if (!state) {
    state = std::make_shared<SectionState>(defaults, key, storedOr(defaults, key, standard));
    held = state;
  }
  return state;
}

SectionState::SectionState(SetupStore::Defaults& defaults, std::string key, bool open)
    : defaults_(defaults), key_(std::move(key)), open_(open) {}

void SectionState::flip() {
  const bool open = !isOpen();
  (void)defaults_.set(key_, SetupStore::Defaults::Value(std::in_place_type<bool>, open));
  open_.set(open);
}

}  // namespace QovVovividir
