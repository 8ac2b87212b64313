#pragma once

#include <optional>
#include <string>
#include <vector>

#include "BrevaneLibrary/ContentItem.h"
#include "BrevaneLibrary/DownloadState.h"
#include "BrevaneWeb/Problem.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "Studio/Library/LibraryBoard.h"

namespace QovVovividir {

// How one item of a group stands on this computer, as the library board tells it.
struct ItemDownload {
  BrevaneLibrary::DownloadState state = BrevaneLibrary::DownloadState::notDownloaded;
  bool downloading = false;
  // Why its last download failed.
  std::optional<BrevaneWeb::Problem> refusal;
};

// The download state of a group of items: its status line, and the message of the first item
// refused, in the order of the items, to show under it.
struct DownloadLine {
  StateLine::Line line;
  std::optional<std::string> refusal;
  bool operator==(const DownloadLine&) const = default;
};

// Of the first rule that holds: some item downloading; every item ready (an empty group too);
// some update available; the library out of reach; how many are ready; none is.
DownloadLine downloadLine(const std::vector<ItemDownload>& items, bool offline);

// The items as the board holds them now; read inside a watch, the board's changes are noted.
std::vector<ItemDownload> itemDownloads(const Studio::LibraryBoard& board,
                                        const std::vector<BrevaneLibrary::ContentItem>& items);

}  // namespace QovVovividir
