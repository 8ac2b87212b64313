/*
 * Keeps one scratch per thread, built when that thread first asks.
 */
#include "RenderKit/DrawScratch.h"

namespace RenderKit {

DrawScratch& DrawScratch::ofThisThread() {
  thread_local DrawScratch scratch;
  return scratch;
}

}  // namespace RenderKit
