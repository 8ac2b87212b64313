#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "QovVovividir/Kit/Controls/HoverButton.h"
#include "QovVovividir/Kit/Look/QovButtonStyle.h"

namespace QovVovividir {

class ButtonWords;

// The push button of the After screens: the studio's button look of `kind`, exactly `height`
// tall, its face the `ButtonWords` of its title, icon, height, minimum width, fills and
// colour. When `fills` is false it is exactly its words' width plus the look's 12 pt a side,
// neither stretched nor narrowed by its container, so its title always shows whole; when true
// it stretches across the width offered. `id` is its identifier (object name); its title is
// what assistive technologies read. A press runs `action`; a disabled one is dimmed as the
// look's disabled buttons are and runs nothing. Main queue only.
class AfterButton final : public HoverButton {
 public:
  AfterButton(const QString& title, std::optional<std::string> icon, QovButtonStyle::Kind kind,
              int height, std::optional<int> minWidth, bool fills, std::optional<QColor> colour,
              const QString& id, std::function<void()> action, QWidget* parent = nullptr);

  const ButtonWords& words() const { return *words_; }
  QovButtonStyle::Kind kind() const { return style_.kind; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  const QovButtonStyle style_;
  // Kept hidden: the button draws its words itself, so that they shrink with it while pressed.
  ButtonWords* words_;
};

}  // namespace QovVovividir
