/*
 * Turns the download standing of a group of items into one state line and at most one refusal
 * message. itemDownloads gathers each item's state from the board, and downloadLine works on that
 * list alone, so the wording depends on nothing but the list and whether the computer is offline.
 */
#include "QovVovividir/Library/Cards/DownloadLine.h"

#include <algorithm>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

using BrevaneLibrary::DownloadState;

// The first case that holds wins, so the order is the rule: a running download hides everything
// else, and a newer version is told even while offline.
StateLine::Line line(const std::vector<ItemDownload>& items, bool offline) {
  const auto any = [&](auto holds) { return std::any_of(items.begin(), items.end(), holds); };
  const auto ready = static_cast<std::size_t>(
      std::count_if(items.begin(), items.end(),
                    [](const ItemDownload& item) { return item.state == DownloadState::ready; }));
  if (any([](const ItemDownload& item) { return item.downloading; })) {
    return {"Downloading\u2026", "arrow.down.circle", Theme::secondaryText()};
  }
  // An empty list also ends here, as 0 of 0 are ready.
  if (ready == items.size()) return {"On this computer", "checkmark.circle", Theme::green()};
  if (any([](const ItemDownload& item) { return item.state == DownloadState::updateAvailable; })) {
    return {"Newer version ready", "arrow.triangle.2.circlepath", Theme::amber()};
  }
  // Comes before the count, so with 2 of 5 items ready the line says "Needs internet" while
  // offline and "2 of 5 on this computer" otherwise.
  if (offline) return {"Needs internet", "wifi.slash", Theme::secondaryText()};
  if (ready > 0) {
    return {std::to_string(ready) + " of " + std::to_string(items.size()) + " on this computer",
            "circle.dashed", Theme::secondaryText()};
  }
  return {"Not on this computer", "circle.dashed", Theme::secondaryText()};
}

}  // namespace

DownloadLine downloadLine(const std::vector<ItemDownload>& items, bool offline) {
  DownloadLine made{line(items, offline), std::nullopt};
  // The first refusal in the list's order is the one shown; later ones are dropped. It is found
  // apart from the line, so it can stand beside any state.
  const auto refused = std::find_if(items.begin(), items.end(),
                                    [](const ItemDownload& item) { return item.refusal.has_value(); });
  if (refused != items.end()) made.refusal = refused->refusal->message;
  return made;
}

// Gives one entry for each item, in the same order. Downloads and refusals are looked up by the
// item's key, and an item with no refusal gets an empty one.
std::vector<ItemDownload> itemDownloads(const Studio::LibraryBoard& board,
                                        const std::vector<BrevaneLibrary::ContentItem>& items) {
  const auto& downloading = board.downloading.get();
  const auto& refusals = board.refusals.get();
  std::vector<ItemDownload> made;
  made.reserve(items.size());
  for (const BrevaneLibrary::ContentItem& item : items) {
    const std::string key = item.key();
    const auto refusal = refusals.find(key);
    made.push_back({board.state(item), downloading.contains(key),
                    refusal != refusals.end() ? std::optional(refusal->second) : std::nullopt});
  }
  return made;
}

}  // namespace QovVovividir
