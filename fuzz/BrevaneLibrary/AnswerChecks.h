// What must hold for any bytes the library API answers with: every listing reader, the
// version reader and the pack answer's reader give a value or `Problem::unreadable` (the last
// never more files than its bound), and a refused answer maps to a whole
// problem. The fuzz target and the bounded random-bytes test run the same check; it gives the
// broken rule's description, or nothing when all hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "BrevaneLibrary/Background.h"
#include "BrevaneLibrary/Deck.h"
#include "BrevaneLibrary/LibraryAPI.h"
#include "BrevaneLibrary/PackDownload.h"
#include "BrevaneLibrary/SavedDesign.h"
#include "BrevaneLibrary/Tolvara.h"
#include "BrevaneLibrary/Version.h"

namespace AnswerChecks {

template <class T>
std::optional<std::string> readsOrIsUnreadable(std::string_view bytes, const char* name) {
  const auto result = BrevaneLibrary::LibraryAPI::decode<T>(bytes, "library/check");
  if (!result && result.error() != BrevaneWeb::WebFailure(BrevaneWeb::Problem::unreadable)) {
    return std::string(name) + " failed with another failure than unreadable";
  }
  return std::nullopt;
}

// The pack answer's reader gives at most `mostFiles` files, or `Problem::unreadable`.
inline std::optional<std::string> packFilesAreBounded(std::string_view bytes) {
  using BrevaneLibrary::PackDownload;
  const auto read = PackDownload::read(bytes, "library/check");
  if (!read && read.error() != BrevaneWeb::WebFailure(BrevaneWeb::Problem::unreadable)) {
    return "PackDownload failed with another failure than unreadable";
  }
  if (read && read->files.size() > PackDownload::mostFiles) return "a pack of too many files";
  return std::nullopt;
}

inline std::optional<std::string> answerCheck(std::string_view bytes) {
  using namespace BrevaneLibrary;
  if (auto broken = packFilesAreBounded(bytes)) return broken;
  for (const auto& found : {readsOrIsUnreadable<TolvaraListing>(bytes, "TolvaraListing"),
                            readsOrIsUnreadable<BackgroundListing>(bytes, "BackgroundListing"),
                            readsOrIsUnreadable<SlideListing>(bytes, "SlideListing"),
                            readsOrIsUnreadable<DesignListing>(bytes, "DesignListing"),
                            readsOrIsUnreadable<Version>(bytes, "Version")}) {
    if (found) return found;
  }
  for (const int status : {400, 401, 404, 429, 500}) {
    const Problem problem = LibraryAPI::problem(status, bytes);
    if (problem.message.empty()) return "a problem without a message";
    if (status >= 500 && !problem.code) return "a server failure without a code";
    if (status == 401 && problem.kind == Problem::Kind::retry) return "a 401 offered a retry";
  }
  return std::nullopt;
}

}  // namespace AnswerChecks
