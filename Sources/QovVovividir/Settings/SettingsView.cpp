#include "QovVovividir/Settings/SettingsView.h"

#include <QLabel>
#include <QVBoxLayout>

#include <string>

#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

namespace {

QLabel* line(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setFont(Theme::body());
  return label;
}

}  // namespace

SettingsView::SettingsView(Platform::MainQueue& main, Studio::PictureSizeSetting& setting,
                           AppUpdater* updater, ReportsSetting& reports, QWidget* parent)
    : QWidget(parent),
      pictureSize_(line("settings.pictureSize", this)),
      reports_(line("settings.reports", this)),
      updates_(line("settings.updates", this)) {
  setObjectName("settings");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(12);
  for (QLabel* label : {pictureSize_, reports_, updates_}) layout->addWidget(label);
  layout->addStretch();
  updates_->setText(updater != nullptr && updater->hasController()
                        ? "Updates are offered when the studio is free."
                        : "This copy of Tessary is not set up for updates.");
  observations_.follow(main, [this, &setting, &reports] {
    pictureSize_->setText(
        QString::fromStdString("Picture size: " + std::string(setting.size().name())));
    reports_->setText(reports.on().get() ? "Usage and error reports are sent."
                                         : "Usage and error reports are not sent.");
  });
}

}  // namespace QovVovividir
