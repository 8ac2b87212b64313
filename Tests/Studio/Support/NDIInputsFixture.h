#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SetupStore/Preferences.h"
#include "Studio/Support/InputActionsFixture.h"

// The input actions of a studio whose catalogue is camera A and the NDI inputs a test names,
// saved and registered, with user defaults in memory that count their writes.
namespace NDIInputsFixtures {

using namespace InputActionsFixtures;
using Studio::NDIAway;
using Studio::NDIMatch;
using Names = std::vector<std::string>;
using Away = std::map<SourceID, NDIAway>;

// An NDI input receiving the source, named after it unless given a name.
inline SavedInput ndi(const std::string& id, const std::string& source,
                      const std::string& name = {}) {
  return record(id, name.empty() ? source : name, Kind::ndi, "ndi:" + source, source);
}

inline NDIAway choose(Names names) { return {NDIAway::ChooseCase{std::move(names)}}; }
inline NDIAway back(int looks) { return {NDIAway::BackCase{looks}}; }
inline const NDIAway missing{NDIAway::MissingCase{}};

// The away states by the text of the input ids.
using Shown = std::map<std::string, NDIAway>;
inline Away away(const Shown& shown) {
  Away ids;
  for (const auto& [id, state] : shown) ids.emplace(SourceID(id), state);
  return ids;
}

// Preferences in memory that count their writes.
class CountedPreferences final : public SetupStore::Preferences {
 public:
  std::optional<std::string> data(std::string_view key) override {
    const auto found = kept.find(key);
    if (found == kept.end()) return std::nullopt;
    return found->second;
  }
  Platform::Expected<void> set(const std::optional<std::string>& bytes,
                               std::string_view key) override {
    ++writes;
    if (bytes) {
      kept.insert_or_assign(std::string(key), *bytes);
    } else {
      kept.erase(std::string(key));
    }
    return {};
  }

  std::map<std::string, std::string, std::less<>> kept;
  int writes = 0;
};

class NDIInputsTest : public InputActionsTest {
 protected:
  // Camera A and the NDI inputs, saved and registered, the actions' probes on `probes`.
  void openWith(const List& ndiInputs, Platform::TaskQueue& probes) {
    List list = {churchList().front()};
    list.insert(list.end(), ndiInputs.begin(), ndiInputs.end());
    engine->setSources(Studio::SavedInputs::registry(list));
    ASSERT_TRUE(Studio::SavedInputs::save(list, *inputs));
    actions = std::make_unique<InputActions>(list, *runner, inputs.get(), send, say, main, probes);
    actions->loadBlackDelay(defaults);
  }
  void openWith(const List& ndiInputs) { openWith(ndiInputs, main); }

  // The receivers of these inputs run and say they receive.
  void receiving(const std::set<SourceID>& ids) {
    for (const SourceID& id : ids) {
      maker->healths.insert_or_assign(id, StreamBase::InputHealth::receiving());
    }
    actions->keepRunning(ids);
    ASSERT_TRUE(RunnerFixtures::eventually(main, [&] {
      return std::all_of(ids.begin(), ids.end(),
                         [&](const SourceID& id) { return actions->isReceiving(id); });
    }));
  }

  std::optional<Names> neighbours(const std::string& id) {
    return defaults.value<Names>(std::string(InputActions::neighboursKey) + id);
  }

  // The looks the watch counted for each missing input.
  std::map<std::string, int> looksCounted() const {
    std::map<std::string, int> looks;
    for (const auto& [id, seen] : actions->ndiSeen()) looks.emplace(id.rawValue, seen.looks);
    return looks;
  }

  CountedPreferences defaults;
};

}  // namespace NDIInputsFixtures
