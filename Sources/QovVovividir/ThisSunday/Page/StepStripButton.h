#pragma once

#include <QAbstractButton>

#include <optional>

#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"

namespace QovVovividir {

// One step of the step strip ("sunday.step." and its number): its dot, its short name (greyed
// until the step is opened this week) and, for the check step only, how many rows need fixing in
// amber; the shown step on a highlighted pill. Its help text is why it looks as it does, else the
// step's title. The whole 32 pt high pill takes clicks. Main queue only.
class StepStripButton final : public QAbstractButton {
 public:
  StepStripButton(SundayStep step, QWidget* parent = nullptr);

  // How the step stands now.
  void present(const ThisSundayModel::Status& status);
  const ThisSundayModel::Status& status() const { return status_; }
  // The words after the name; none unless the check step has rows to fix.
  const std::optional<QString>& count() const { return count_; }

  static QString shortName(SundayStep step);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int height = 32;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const SundayStep step_;
  ThisSundayModel::Status status_;
  std::optional<QString> count_;
};

}  // namespace QovVovividir
