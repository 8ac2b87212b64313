#pragma once

#include <QAbstractButton>
#include <QString>

#include "Platform/Dispatch/MainQueue.h"
#include "Studio/Session/PictureSizeSetting.h"

class QLabel;

namespace QovVovividir {

class ActivitySpinner;
class SymbolView;

// One picture size of the Settings window on the shared row card: the choice mark (filled for
// the chosen size), the size's name, and at the trailing end, while that size is checked, an
// activity indicator and "Checking this computer…", or after a failed check the amber "Not on
// this computer · check again". The whole card is one button, drawn dimmed while disabled; the
// owner decides what a press does. Main queue only.
class PictureSizeRow final : public QAbstractButton {
 public:
  PictureSizeRow(Platform::MainQueue& main, const Studio::PictureSizeSetting::Choice& choice,
                 QWidget* parent = nullptr);

  // Shows the row's choice as it is now (the same size, its state changed).
  void setChoice(const Studio::PictureSizeSetting::Choice& choice);

  const QString& status() const { return status_; }
  bool isChosen() const { return chosen_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& point) const override;

 private:
  SymbolView* mark_;
  ActivitySpinner* spinner_;
  QLabel* statusLabel_;
  QString status_;
  bool chosen_ = false;
};

}  // namespace QovVovividir
