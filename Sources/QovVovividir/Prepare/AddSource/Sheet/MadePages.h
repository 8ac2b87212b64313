#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Observe/Observable.h"

namespace QovVovividir {

// The PDFs one add-a-source wizard makes of presentations and shared links, from its first
// make to its close: how many makes are running, and which files were made. Nothing made is
// left behind unused: when the wizard closes, every file made that is not kept is deleted, and
// a make that ends after the close, or after the wizard let its choices go, deletes its own
// file; a make not begun by then is never begun, and a conversion under way is stopped. Main queue
// only, but for `wanted`; shared by the wizard and the makes it started, so a late make still finds
// it.
class MadePages {
 public:
  // The makes under way: the choose step shows its progress line and refuses new files while
  // this is above 0.
  const Platform::Observable<int>& running() const { return running_; }

  // A make starts: the round it belongs to, which it gives back when it ends.
  std::uint64_t started();
  // A make of that round ended, having written `made` (none: it made nothing). True when the
  // file may be offered: the wizard is open and still on the choices of that round; otherwise
  // the file is deleted at once.
  bool ended(std::uint64_t round, const std::optional<std::filesystem::path>& made);
  // Whether what a make of that round made may still be offered.
  bool offers(std::uint64_t round) const { return !closed_ && round == round_; }
  // Whether a make of that round is still worth beginning: read on the queue that makes the
  // pages, so that conversions queued behind a slow one do not run for a wizard that went.
  bool wanted(std::uint64_t round) const { return wanted_.load() == round; }
  // What the makes of the current round heed: cancelled when the wizard lets their choices go
  // or closes, so that a conversion still running is stopped.
  const Platform::Cancellation& stop() const { return stop_; }
  // The wizard let its choices go (back to the kinds): the makes running now count no more,
  // are stopped, and what they make is deleted as they end.
  void startOver();

  // The wizard closes: stops the makes under way and deletes each file made that `kept` does
  // not keep (an input was saved with it). Later calls do nothing.
  void close(const std::function<bool(const std::filesystem::path&)>& kept);
  bool closed() const { return closed_; }

 private:
  Platform::Observable<int> running_{0};
  std::set<std::filesystem::path> made_;
  bool closed_ = false;
  std::uint64_t round_ = 0;
  // The round whose makes are wanted; one no round has once the wizard closed.
  std::atomic<std::uint64_t> wanted_{0};
  Platform::Cancellation stop_;
};

}  // namespace QovVovividir
