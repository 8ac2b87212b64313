#pragma once

#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <variant>
#include <vector>

#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"

namespace OutputKit {

// The repair of recording parts a crash, a kill, a power cut or an unplugged disk left
// unfinished. Parts are found by the marker a part writer leaves beside every part it has not
// completed. `all` (at launch) cuts each back to its last whole fragment and sets aside those
// holding no picture; `rewrapAll` (while nothing records) also copies each playable one into a
// clean file. Everything it knows is on disk; nothing here fails: every file operation that
// fails is passed over and the outcome tells the part's state. Slow work on files: never on the
// main queue or a real-time thread.
struct Repair {
  struct Repaired {
    std::filesystem::path url;
    double seconds = 0;
    bool operator==(const Repaired&) const = default;
  };
  struct Playable {
    std::filesystem::path url;
    double seconds = 0;
    bool operator==(const Playable&) const = default;
  };
  struct NothingSaved {
    std::filesystem::path url;
    bool operator==(const NothingSaved&) const = default;
  };
  struct Unreadable {
    std::filesystem::path url;
    bool operator==(const Unreadable&) const = default;
  };
  // What became of one part: `Repaired`, rewrapped into a clean file (marker removed);
  // `Playable`, cut back to whole fragments but not rewrapped yet (marker kept); `NothingSaved`,
  // no part file or no picture in it (moved to the set-aside name, marker removed);
  // `Unreadable`, a movie box whose picture track cannot be read (cut, marker kept).
  using Outcome = std::variant<Repaired, Playable, NothingSaved, Unreadable>;

  // "." + the part's file name + ".unfinished", beside the part.
  static std::filesystem::path marker(const std::filesystem::path& part);
  // "." + the part's file name + ".nothing-recorded", beside the part.
  static std::filesystem::path aside(const std::filesystem::path& part);
  // "." + the part's file name without its extension + ".repairing.mp4", beside the part.
  static std::filesystem::path repairCopy(const std::filesystem::path& part);

  // The parts of the folder (not its subfolders) that have a marker, in ascending text order
  // of the markers' names; empty when the folder cannot be listed.
  static std::vector<std::filesystem::path> unfinished(const std::filesystem::path& folder);

  struct WholeBoxes {
    std::int64_t length = 0;  // where the last whole fragment (or box) ends
    bool hasMovie = false;    // whether a whole movie box is among them
    bool operator==(const WholeBoxes&) const = default;
  };
  // Length 0 and no movie when the file cannot be read.
  static WholeBoxes wholeBoxes(const std::filesystem::path& part);

  // Cuts the part back to its whole boxes and tells what it holds.
  static Outcome cut(const std::filesystem::path& part);
  // Cuts the part and, when it is playable and the volume has room for twice its size, copies
  // it without re-encoding into a clean file that replaces it. The copy is checked and flushed
  // to the disk, then replaces the part in one step. `stop` ends the work during the copy or
  // between two steps before the replacement, and leaves the part cut, with its marker, for a
  // later pass; the copy is removed. `files` carries the copy's flush, replacement and removal
  // and the marker's removal.
  static Outcome rewrap(const std::filesystem::path& part, std::stop_token stop = {},
                        Platform::FileSystem& files = Platform::PosixFileSystem::shared());

  // One outcome for each unfinished part, each through `cut`.
  static std::vector<Outcome> all(const std::filesystem::path& folder);
  // One outcome for each unfinished part handled, each through `rewrap`; once `stop` asks,
  // the parts not yet begun are skipped.
  static std::vector<Outcome> rewrapAll(
      const std::filesystem::path& folder, std::stop_token stop = {},
      Platform::FileSystem& files = Platform::PosixFileSystem::shared());
};

}  // namespace OutputKit
