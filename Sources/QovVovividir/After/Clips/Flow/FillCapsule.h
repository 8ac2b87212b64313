#pragma once

#include <QColor>
#include <QWidget>

namespace QovVovividir {

// A capsule track in the hover colour with a capsule of `colour` over its leading part, as long
// as the share given (0 to 1) of the track. Main queue only.
class FillCapsule final : public QWidget {
 public:
  explicit FillCapsule(QColor colour, QWidget* parent = nullptr);

  double share() const { return share_; }
  // Not a number or below 0 draws none of it; above 1 all.
  void setShare(double share);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QColor colour_;
  double share_ = 0;
};

}  // namespace QovVovividir
