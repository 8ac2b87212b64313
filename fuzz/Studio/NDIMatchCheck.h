// What must hold of the verdict on a missing NDI input, whatever names the network lists: it is
// "here" exactly when the saved name is among those seen; a source said to have moved is a name
// seen, used by no other input, not a former neighbour, with the same source part; names offered
// are some, sorted, each once, each seen and unused. The fuzz target and the bounded random-names
// test run the same check; it gives the broken rule's description, or nothing when all hold.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "Studio/Inputs/NDI/NDIMatch.h"
#include "Studio/Inputs/NDI/NDIName.h"

namespace NDIMatchCheck {

struct Look {
  std::string saved;
  std::vector<std::string> seen;
  std::set<std::string> used;
  std::vector<std::string> rivals;
  std::set<std::string> neighbours;
};

inline std::optional<std::string> check(const Look& look) {
  using Studio::NDIMatch;
  using Studio::NDIName;
  const NDIMatch verdict =
      NDIMatch::of(look.saved, look.seen, look.used, look.rivals, look.neighbours);
  const auto isSeen = [&](const std::string& name) {
    return std::find(look.seen.begin(), look.seen.end(), name) != look.seen.end();
  };
  if (std::holds_alternative<NDIMatch::HereCase>(verdict.value) != isSeen(look.saved)) {
    return "\"here\" exactly when the saved name is seen";
  }
  const auto candidate = [&](const std::string& name) {
    return isSeen(name) && !look.used.contains(name);
  };
  if (const auto* move = std::get_if<NDIMatch::MovedCase>(&verdict.value)) {
    if (!candidate(move->name)) return "moved to a name not seen, or used by another input";
    if (look.neighbours.contains(move->name)) return "moved to a former neighbour";
    if (NDIName::of(move->name).source != NDIName::of(look.saved).source) {
      return "moved to another source part";
    }
  }
  if (const auto* offer = std::get_if<NDIMatch::ChooseCase>(&verdict.value)) {
    if (offer->names.empty()) return "an empty offer";
    if (std::adjacent_find(offer->names.begin(), offer->names.end(), std::greater_equal<>()) !=
        offer->names.end()) {
      return "an offer not sorted, or with a name twice";
    }
    if (!std::all_of(offer->names.begin(), offer->names.end(), candidate)) {
      return "an offer of a name not seen, or used by another input";
    }
  }
  return std::nullopt;
}

}  // namespace NDIMatchCheck
