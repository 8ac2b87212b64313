#pragma once

#include <filesystem>

#include "StreamEngine/Runner/ServiceRun.h"

namespace Studio {

// The two places the application keeps its files: its own folder (setups, logs, the carry-on
// journal, thumbnails, the holding slide's pictures) and the recordings folder. A plain value:
// nothing is checked or created on disk; whatever writes into a folder makes it.
struct Folders {
  std::filesystem::path root;
  std::filesystem::path recordings;

  // This computer's: "Tessary" in the user's data folder ($XDG_DATA_HOME, else
  // ~/.local/share) and "Tessary" in the user's videos folder.
  static Folders mac();

  // The root of the setup store.
  std::filesystem::path setups() const { return root / "Setups"; }
  // Where the copies of the chosen stream thumbnails are kept.
  std::filesystem::path thumbnails() const { return root / "Thumbnails"; }
  // Where the service runner writes: the recordings, "Logs" in the root, and the carry-on
  // journal directly in the root.
  StreamEngine::RunnerPlace place() const {
    return {recordings, root / "Logs", root / "carry-on journal.json"};
  }

  bool operator==(const Folders&) const = default;
};

}  // namespace Studio
