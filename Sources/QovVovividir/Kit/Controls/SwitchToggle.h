#pragma once

#include <QAbstractButton>

namespace QovVovividir {

// An on/off switch: a capsule track, the desktop's accent while on, with a round knob at the
// end it is switched to, and optionally its title before it in `Theme::body`. The title is
// always its accessible name and may be hidden from view. Checkable; the owner sets the state
// it reads and acts on `clicked`. Main queue only.
class SwitchToggle final : public QAbstractButton {
 public:
  enum class Size { mini, regular };

  SwitchToggle(const QString& title, bool showsTitle, Size size, QWidget* parent = nullptr);

  // Sets the state without telling anyone.
  void setOn(bool on);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  QSizeF trackSize() const;
  QRectF trackBox() const;
  double titleWidth() const;

  const bool showsTitle_;
  const Size size_;
};

}  // namespace QovVovividir
