/*
 * Samples and scores each picture before taking the lock, so the main queue's take waits only for
 * a count and one array write.
 */
#include "Studio/Sound/ClapCheckPictures.h"

#include <cmath>

#include "Studio/Sound/ClapCheck.h"

namespace Studio {

void ClapCheckPictures::see(const StreamBase::VideoFrame& frame) {
  if (!frame.pixels) return;
  // The two grids take turns, newest_ going -1, 0, 1, 0, so the older is overwritten while the
  // newer stays for comparison.
  const int next = newest_ == 0 ? 1 : 0;
  ClapCheck::grid(*frame.pixels, grids_[static_cast<std::size_t>(next)]);
  const bool scored = newest_ >= 0;
  const double change =
      scored ? SoundKit::ClapPicture::motion(grids_[static_cast<std::size_t>(newest_)],
                                             grids_[static_cast<std::size_t>(next)])
             : 0;
  newest_ = next;
  const double at = frame.time.seconds();

  const std::lock_guard guard(lock_);
  ++heard_.pictures;
  // A picture without a time is counted but gives no score.
  if (scored && std::isfinite(at) && heard_.waiting < kept) {
    heard_.motions[heard_.waiting++] = {at, change};
  }
}

}  // namespace Studio
