#pragma once

#include <QWidget>

#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Account/ReportsSetting.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/TessaryApp/AppUpdater.h"
#include "Studio/Session/PictureSizeSetting.h"

class QLabel;

namespace QovVovividir {

class PictureSizeRow;
class QovButton;
class SwitchToggle;

// The Settings window's content, one column in three sections: Video (this computer's picture
// size, the large sizes checked first), Privacy (whether usage and error reports are sent) and
// About (the version and the update check). It keeps nothing of its own: each control acts on
// the setting it shows, and the view follows those settings as they change. What is not
// announced (why the size is locked, the administrator's signal) is read again at each change
// and whenever the window is shown. Main queue only; the three objects outlive the view.
class SettingsView : public QWidget {
 public:
  // `updater` may be none: nothing offers updates.
  SettingsView(Platform::MainQueue& main, Studio::PictureSizeSetting& setting, AppUpdater* updater,
               ReportsSetting& reports, QWidget* parent = nullptr);

  // As tall as the column's wrapped texts need at its fixed width, so the window never cuts them.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildVideo(Platform::MainQueue& main);
  void buildPrivacy();
  void buildAbout();
  // Shows the three objects as they are now.
  void refresh();
  void refreshPictureSize();
  void refreshReports();
  void refreshUpdates();

  Studio::PictureSizeSetting& setting_;
  AppUpdater* const updater_;
  ReportsSetting& reports_;
  std::vector<PictureSizeRow*> rows_;
  QLabel* said_ = nullptr;
  SwitchToggle* reportsSwitch_ = nullptr;
  QLabel* reportsExplanation_ = nullptr;
  QovButton* checkForUpdates_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
