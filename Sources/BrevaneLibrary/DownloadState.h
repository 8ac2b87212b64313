#pragma once

namespace BrevaneLibrary {

// How the computer's copy of a library item stands.
enum class DownloadState {
  notDownloaded,    // no copy, or its version cannot be read
  ready,            // the copy has the item's current version
  updateAvailable,  // a copy of another version
};

}  // namespace BrevaneLibrary
