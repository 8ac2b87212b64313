/*
 * Compares configurations by content, so separately made records with the same bytes count as
 * equal.
 */
#include "OutputKit/Encoder/StreamConfiguration.h"

namespace OutputKit {

bool operator==(const StreamConfiguration& a, const StreamConfiguration& b) {
  if (a.size != b.size) return false;
  if (a.video == b.video) return true;
  return a.video && b.video && *a.video == *b.video;
}

}  // namespace OutputKit
