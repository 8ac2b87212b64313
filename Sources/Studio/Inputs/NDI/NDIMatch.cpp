/*
 * Narrows the names seen on the network down to those that could be a missing input's source, by
 * source part first and by machine part only when no source part fits. No state is kept, so the
 * same names give the same verdict, which lets `lookForNDI` count equal verdicts.
 */
#include "Studio/Inputs/NDI/NDIMatch.h"

#include <algorithm>

#include "Studio/Inputs/NDI/NDIName.h"

namespace Studio {

namespace {

std::vector<std::string> namesWhere(const std::vector<std::string>& names, auto keep) {
  std::vector<std::string> kept;
  std::copy_if(names.begin(), names.end(), std::back_inserter(kept), keep);
  return kept;
}

}  // namespace

NDIMatch NDIMatch::of(std::string_view name, const std::vector<std::string>& seen,
                      const std::set<std::string>& used, const std::vector<std::string>& rivals,
                      const std::set<std::string>& neighbours) {
  if (std::find(seen.begin(), seen.end(), name) != seen.end()) return {HereCase{}};
  std::vector<std::string> candidates =
      namesWhere(seen, [&](const std::string& each) { return !used.contains(each); });
  // A source listed twice is still one source: it must neither stop a switch nor be offered twice.
  std::sort(candidates.begin(), candidates.end());
  // std::unique drops only adjacent duplicates, hence the sort, which also keeps verdicts equal
  // when the network lists names in another order.
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  const NDIName own = NDIName::of(name);
  const std::vector<std::string> sameSource = namesWhere(
      candidates, [&](const std::string& each) { return NDIName::of(each).source == own.source; });
  const bool rivalWantsIt = std::any_of(rivals.begin(), rivals.end(), [&](const std::string& rival) {
    return NDIName::of(rival).source == own.source;
  });
  // For "PC1 (Cam)", a lone "PC2 (Cam)" means moved; with "PC3 (Cam)" seen too, both are offered.
  if (sameSource.size() == 1 && !neighbours.contains(sameSource.front()) && !rivalWantsIt) {
    return {MovedCase{sameSource.front()}};
  }
  if (!sameSource.empty()) return {ChooseCase{sameSource}};
  std::vector<std::string> sameMachine = namesWhere(candidates, [&](const std::string& each) {
    return NDIName::of(each).machine == own.machine;
  });
  if (!sameMachine.empty()) return {ChooseCase{std::move(sameMachine)}};
  return {GoneCase{}};
}

}  // namespace Studio
