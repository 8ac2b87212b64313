#pragma once

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Account/ReportsSetting.h"
#include "QovVovividir/Components/Observations.h"
#include "QovVovividir/TessaryApp/AppUpdater.h"
#include "Studio/Session/PictureSizeSetting.h"

class QLabel;

namespace QovVovividir {

// The Settings window's content. For now it only tells what is set: the picture size of this
// computer, whether usage and error reports are sent, and whether updates are offered; changing
// them comes with the settings screens.
class SettingsView : public QWidget {
 public:
  SettingsView(Platform::MainQueue& main, Studio::PictureSizeSetting& setting, AppUpdater* updater,
               ReportsSetting& reports, QWidget* parent = nullptr);

 private:
  QLabel* pictureSize_;
  QLabel* reports_;
  QLabel* updates_;
  Observations observations_;
};

}  // namespace QovVovividir
