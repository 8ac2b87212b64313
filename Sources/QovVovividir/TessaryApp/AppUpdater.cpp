#include "QovVovividir/TessaryApp/AppUpdater.h"

#include <utility>

namespace QovVovividir {

AppUpdater::AppUpdater(Platform::MainQueue& main, Studio::UpdateGate::Busy busy,
                       std::shared_ptr<Studio::Updater> controller)
    : gate_(main, recheckSeconds, std::move(busy)), controller_(std::move(controller)) {
  gate_.setUpdater(controller_);
}

void AppUpdater::checkForUpdates() {
  if (canCheck()) controller_->offer();
}

}  // namespace QovVovividir
