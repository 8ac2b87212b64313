#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "Platform/Observe/Observable.h"

namespace QovVovividir {

// The PDFs one add-a-source wizard makes of presentations and shared links, from its first
// make to its close: how many makes are running, and which files were made. Nothing made is
// left behind unused: when the wizard closes, every file made that is not kept is deleted, and
// a make that ends after the close deletes its own file. Main queue only; shared by the wizard
// and the makes it started, so a late make still finds it.
class MadePages {
 public:
  // The makes under way: the choose step shows its progress line and refuses new files while
  // this is above 0.
  const Platform::Observable<int>& running() const { return running_; }

  // A make starts.
  void started();
  // A make ended, having written `made` (none: it made nothing). True when the wizard is still
  // open and the file may be offered; false once it closed, the file then deleted.
  bool ended(const std::optional<std::filesystem::path>& made);

  // The wizard closes: deletes each file made that `kept` does not keep (an input was saved
  // with it). Later calls do nothing.
  void close(const std::function<bool(const std::filesystem::path&)>& kept);
  bool closed() const { return closed_; }

 private:
  Platform::Observable<int> running_{0};
  std::set<std::filesystem::path> made_;
  bool closed_ = false;
};

}  // namespace QovVovividir
