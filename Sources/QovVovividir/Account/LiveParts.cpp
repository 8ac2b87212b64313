#include "QovVovividir/Account/LiveParts.h"

namespace QovVovividir {

LiveChildren liveParts(Platform::MainQueue& main, Studio::Rig& rig) {
  (void)main;
  (void)rig;
  LiveChildren children;
  return children;
}

}  // namespace QovVovividir
