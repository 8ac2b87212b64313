/*
 * Each search result passes through `lookForNDI`, which splits the saved NDI inputs into present
 * and missing, gets a verdict on each missing one and acts once the same verdict has come in
 * enough looks in a row. A clear move goes to `useNDI`, which saves the new source before it tells
 * the engine. `ndiSeen_` carries the counts from look to look, `ndiAway_` holds the states the
 * views show, and the neighbours are kept in `ndiDefaults_`.
 */
#include <algorithm>
#include <utility>

#include "InputKit/Contract/NDIConfig.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Inputs/NDI/NDIName.h"
#include "Studio/Inputs/SavedInputs.h"

// Finding an NDI input's source again when it is sent from another computer or renamed: the
// watch over the network, the looks that count a missing input's verdicts before acting on
// them, switching an input to another source, and the neighbours that keep a source which
// merely shares the name from being switched to by itself.
namespace Studio {

using StreamBase::SourceID;
using Names = std::vector<std::string>;

namespace {

bool contains(const Names& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// An input found again is shown reconnected for a few looks, then no longer shown.
void present(std::map<SourceID, NDIAway>& away, const SourceID& id) {
  const auto shown = away.find(id);
  if (shown == away.end()) return;
  // With `looksShownBack` at 3, for example, the count goes 0, 1, 2 and the next look erases the
  // entry.
  const auto* back = std::get_if<NDIAway::BackCase>(&shown->second.value);
  if (!back) {
    shown->second = {NDIAway::BackCase{0}};
  } else if (back->looks + 1 < InputActions::looksShownBack) {
    shown->second = {NDIAway::BackCase{back->looks + 1}};
  } else {
    away.erase(shown);
  }
}

}  // namespace

void InputActions::watchNDI(InputKit::NDIRuntime runtime) {
  // The closure owns the runtime, because the search runs later on another queue, after this call
  // has returned.
  watchNDI([runtime = std::move(runtime)] { return runtime.sources(ndiSearchSeconds); });
}

void InputActions::watchNDI(NDISearch search) {
  // Two watches would both add to the counts in `ndiSeen_` and reach `looksToAct` too early.
  if (ndiWatch_) ndiWatch_->cancel();
  // The closures hold a plain `this`, so they must test this weak pointer before they touch a
  // member.
  const std::weak_ptr<bool> alive = alive_;
  ndiWatch_ = NDIWatch::start(
      main_, probes_, std::move(search),
      [this, alive]() -> std::optional<bool> {
        if (alive.expired()) return std::nullopt;
        // False while no NDI input is saved: the watch then only sleeps, and an input added later
        // is looked for at a following pass.
        return std::any_of(all().begin(), all().end(), [](const SavedInput& input) {
          return input.kind == SavedInput::Kind::ndi;
        });
      },
      [this, alive](Names seen) {
        if (!alive.expired()) lookForNDI(seen);
      });
}

// The pointer leads into the saved list, so it must not be used after a commit.
const SavedInput* InputActions::findNDI(const SourceID& id) const {
  const auto found = std::find_if(all().begin(), all().end(), [&](const SavedInput& input) {
    return input.source() == id && input.kind == SavedInput::Kind::ndi;
  });
  return found == all().end() ? nullptr : &*found;
}

void InputActions::lookForNDI(const Names& seen) {
  // A copy, because `useNDI` may commit a new list during the loop below, while `missing` is
  // matched to these inputs by index.
  List ndi;
  std::copy_if(all().begin(), all().end(), std::back_inserter(ndi),
               [](const SavedInput& input) { return input.kind == SavedInput::Kind::ndi; });
  const auto isNDI = [&](const SourceID& id) {
    return std::any_of(ndi.begin(), ndi.end(),
                       [&](const SavedInput& input) { return input.source() == id; });
  };
  std::map<SourceID, NDIAway> away = ndiAway();
  // Inputs removed since the last look lose their state here, as the loop below no longer visits
  // them.
  std::erase_if(away, [&](const auto& entry) { return !isNDI(entry.first); });

  // A source no longer listed that still sends pictures is not missing.
  std::vector<bool> missing;
  // All are judged before the first is matched, since an input's rivals may come later in the
  // list.
  for (const SavedInput& input : ndi) {
    missing.push_back(!contains(seen, input.deviceName) && !isReceiving(input.source()));
  }

  for (std::size_t index = 0; index < ndi.size(); ++index) {
    const SavedInput& input = ndi[index];
    const SourceID id = input.source();
    // Learnt only while the input's own source is listed: a name seen beside it must be another
    // source, but one seen in its absence could be the moved source itself.
    if (contains(seen, input.deviceName)) remember(seen, input);
    if (!missing[index]) {
      // One look with the input present starts the count over, so only looks in a row add up.
      ndiSeen_.erase(id);
      present(away, id);
      continue;
    }

    std::set<std::string> used;
    // Read from `all()` rather than the copy, so that a source taken by a switch earlier in this
    // loop counts as used.
    for (const SavedInput& other : all()) {
      if (other.kind == SavedInput::Kind::ndi && other.source() != id) used.insert(other.deviceName);
    }
    Names rivals;
    for (std::size_t other = 0; other < ndi.size(); ++other) {
      if (other != index && missing[other]) rivals.push_back(ndi[other].deviceName);
    }
    NDIMatch verdict = NDIMatch::of(input.deviceName, seen, used, rivals, neighbours(id));
    const auto before = ndiSeen_.find(id);
    // Another verdict, or the same case with other names, starts again at 1: moved, moved, choose,
    // moved counts 1, 2, 1, 1.
    const int looks = before != ndiSeen_.end() && before->second.match == verdict
                          ? before->second.looks + 1
                          : 1;
    ndiSeen_.insert_or_assign(id, NDISeen{verdict, looks});
    if (looks < looksToAct) continue;

    if (const auto* moved = std::get_if<NDIMatch::MovedCase>(&verdict.value)) {
      // The switch shows the input as back itself, so the states so far go first.
      ndiAway_.set(std::move(away));
      useNDI(id, moved->name);
      // `useNDI` may have stored a new state, which the final `set` would overwrite from the older
      // copy.
      away = ndiAway();
    } else if (const auto* choose = std::get_if<NDIMatch::ChooseCase>(&verdict.value)) {
      away.insert_or_assign(id, NDIAway{NDIAway::ChooseCase{choose->names}});
    } else if (std::holds_alternative<NDIMatch::GoneCase>(verdict.value)) {
      // HereCase needs no branch, as a missing input's name is not in `seen`.
      away.insert_or_assign(id, NDIAway{NDIAway::MissingCase{}});
    }
  }
  ndiAway_.set(std::move(away));
}

void InputActions::useNDI(const SourceID& id, const std::string& source) {
  if (refusedReadOnly()) return;
  const SavedInput* input = findNDI(id);
  if (!input) return;
  const InputKit::InputConfig config = InputKit::NDIConfig{source};
  const std::string device = config.deviceID().value_or(std::string());
  // A device belongs to one input; both the saved list and the engine are checked before anything
  // is changed.
  for (const SavedInput& other : all()) {
    if (other.source() != id && other.deviceID == device) {
      say_(other.name + " already uses " + source + ".");
      return;
    }
  }
  // Only a source the add-source window tries out is in the engine without being saved.
  for (const InputKit::SourceEntry& entry : runner_.engine().sources().entries()) {
    if (entry.id != id && entry.config().deviceID() == device) {
      say_("Close Add source, then choose " + source + " again.");
      return;
    }
  }

  // Edited as a copy, so nothing has reached the engine if the commit fails.
  List list = all();
  const auto changed = std::find_if(list.begin(), list.end(), [&](const SavedInput& each) {
    return each.source() == id && each.kind == SavedInput::Kind::ndi;
  });
  // Must run before `deviceName` is overwritten. An input still named after its source follows it,
  // from "PC1 (Cam)" to "PC2 (Cam)", while one named "Front camera" keeps its name.
  if (changed->name == changed->deviceName) changed->name = source;
  changed->deviceName = source;
  changed->deviceID = device;
  // Copied out now, because the list that `changed` points into is moved away in the next step.
  const std::string name = changed->name;
  if (!commit(std::move(list), std::nullopt)) {
    say_(std::string(saveFailedSentence));
    return;
  }
  runner_.engine().follow(id, config);
  // Taken after `follow`, since `setSources` hands back a whole registry and an earlier copy could
  // undo what `follow` changed.
  InputKit::SourceRegistry registry = runner_.engine().sources();
  registry.rename(id, name);
  runner_.engine().setSources(std::move(registry));

  std::map<SourceID, NDIAway> away = ndiAway();
  // Set even when the input had no state, as `present` only advances entries that exist.
  away.insert_or_assign(id, NDIAway{NDIAway::BackCase{0}});
  ndiAway_.set(std::move(away));
  // The verdicts counted so far were about the old name.
  ndiSeen_.erase(id);
}

std::set<std::string> InputActions::neighbours(const SourceID& id) const {
  if (!ndiDefaults_) return {};
  const std::optional<Names> stored =
      ndiDefaults_->value<Names>(std::string(neighboursKey) + id.rawValue);
  if (!stored) return {};
  return {stored->begin(), stored->end()};
}

void InputActions::remember(const Names& seen, const SavedInput& input) {
  const std::string own = NDIName::of(input.deviceName).source;
  const std::set<std::string> stored = neighbours(input.source());
  std::set<std::string> known = stored;
  for (const std::string& name : seen) {
    // While "PC1 (Cam)" is listed, a "PC2 (Cam)" beside it is stored; if PC1 then vanishes, PC2 is
    // offered but not switched to.
    if (name != input.deviceName && NDIName::of(name).source == own) known.insert(name);
  }
  // This runs at each look that lists the input, so it writes only when a name is new; names are
  // added here, not removed.
  if (known == stored || !ndiDefaults_) return;
  (void)ndiDefaults_->setValue(std::optional<Names>(Names(known.begin(), known.end())),
                               std::string(neighboursKey) + input.source().rawValue);
}

}  // namespace Studio
