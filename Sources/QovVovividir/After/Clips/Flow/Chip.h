#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>

namespace QovVovividir {

// A small capsule mark of the After screens: the icon (12 pt, when given) and 6 pt after it
// the title on one line in 12 pt semibold, both in `text`, 8 pt in from each end, on a capsule
// of `fill`. Always exactly 22 pt tall and as wide as its content: its container neither
// stretches nor narrows it, so a long title widens the chip rather than being cut. Assistive
// technologies read its title. Main queue only.
class Chip final : public QWidget {
 public:
  static constexpr int fixedHeight = 22;

  Chip(QString title, std::optional<std::string> icon, QColor text, QColor fill,
       QWidget* parent = nullptr);

  // The fill of the marks that say a recording was sent, a dark green, paired with
  // `Theme::green` words.
  static QColor sentFill() { return {15, 42, 24}; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QString title_;
  const std::optional<std::string> icon_;
  const QColor text_;
  const QColor fill_;
};

}  // namespace QovVovividir
