/*
 * Each started() needs one ended(), which lowers the count and then records the file, or deletes
 * it if close() came first.
 */
#include "QovVovividir/Prepare/MadePages.h"

#include <system_error>

namespace QovVovividir {

void MadePages::started() { running_.set(running_.get() + 1); }

bool MadePages::ended(const std::optional<std::filesystem::path>& made) {
  if (running_.get() > 0) running_.set(running_.get() - 1);
  if (!made) return !closed_;
  if (closed_) {
    std::error_code ignored;
    std::filesystem::remove(*made, ignored);
    return false;
  }
  made_.insert(*made);
  return true;
}

void MadePages::close(const std::function<bool(const std::filesystem::path&)>& kept) {
  if (closed_) return;
  closed_ = true;
  for (const std::filesystem::path& file : made_) {
    // An empty `kept` keeps nothing, so every recorded file is deleted.
    if (kept && kept(file)) continue;
    // A file already gone is what was wanted.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  made_.clear();
}

}  // namespace QovVovividir
