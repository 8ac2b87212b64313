/*
 * Ties each make to the round it began in, so that `ended` can tell a file still wanted from one
 * to delete at once. `startOver` begins a new round and `close` ends them all, which turns away
 * results that arrive late.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/MadePages.h"

#include <limits>
#include <system_error>

namespace QovVovividir {

std::uint64_t MadePages::started() {
  running_.set(running_.get() + 1);
  return round_;
}

bool MadePages::ended(std::uint64_t round, const std::optional<std::filesystem::path>& made) {
  // `startOver` already dropped the makes of earlier rounds from the count, so they must not lower
  // it again.
  if (round == round_ && running_.get() > 0) running_.set(running_.get() - 1);
  if (!made) return offers(round);
  if (!offers(round)) {
    // Never to be offered, so never to be kept.
    std::error_code ignored;
    std::filesystem::remove(*made, ignored);
    return false;
  }
  made_.insert(*made);
  return true;
}

void MadePages::startOver() {
  ++round_;
  wanted_.store(round_);
  stop_.cancel();
  stop_ = Platform::Cancellation();
  running_.set(0);
}

void MadePages::close(const std::function<bool(const std::filesystem::path&)>& kept) {
  if (closed_) return;
  closed_ = true;
  wanted_.store(std::numeric_limits<std::uint64_t>::max());
  stop_.cancel();
  for (const std::filesystem::path& file : made_) {
    if (kept && kept(file)) continue;
    // A file already gone is what was wanted.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  made_.clear();
}

}  // namespace QovVovividir
