/*
 * Sorts a background listing into display groups in two passes. The first follows each pack's own
 * slug list and remembers which slugs it placed. The second gathers what is left under a key, in
 * listing order. A background named by two packs therefore appears in both.
 */
#include "Studio/Library/BackgroundGroup.h"

#include <map>
#include <set>

namespace Studio {

using BrevaneLibrary::Background;
using BrevaneLibrary::BackgroundListing;

namespace {

// The prefix keeps a category "Easter" apart from a pack name "Easter".
std::string keyOf(const Background& background) {
  if (background.pack) return *background.pack;
  return "kind:" + background.category.value_or("Backgrounds");
}

}  // namespace

std::vector<BackgroundGroup> BackgroundGroup::make(const std::optional<BackgroundListing>& listing) {
  std::vector<BackgroundGroup> groups;
  if (!listing) return groups;
  // The first background of a slug stands for it.
  std::map<std::string_view, const Background*> bySlug;
  for (const Background& background : listing->backgrounds) {
    // The keys and pointers refer into `listing`, so the map must not outlive it.
    bySlug.try_emplace(background.slug, &background);
  }
  std::set<std::string> grouped;
  if (listing->packs) {
    for (const BrevaneLibrary::BackgroundPack& pack : *listing->packs) {
      std::vector<Background> members;
      for (const std::string& slug : pack.backgrounds) {
        if (const auto found = bySlug.find(slug); found != bySlug.end()) {
          members.push_back(*found->second);
        }
      }
      if (members.empty()) continue;
      for (const Background& member : members) grouped.insert(member.slug);
      groups.push_back({pack.slug, pack.name, pack.coverUrl, std::move(members)});
    }
  }
  std::map<std::string, std::size_t> placeOfKey;
  for (const Background& background : listing->backgrounds) {
    if (grouped.contains(background.slug)) continue;
    std::string key = keyOf(background);
    // An index stays valid while `groups` grows. After two pack groups, the first new key is given
    // 2, the place the push below fills.
    const auto [place, isNew] = placeOfKey.try_emplace(key, groups.size());
    if (isNew) groups.push_back({key, nameOf(key), std::nullopt, {}});
    groups[place->second].items.push_back(background);
  }
  return groups;
}

}  // namespace Studio
