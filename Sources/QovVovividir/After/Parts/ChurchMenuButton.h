#pragma once

#include <QToolButton>

#include <memory>

#include "QovVovividir/Kit/Look/QovButtonStyle.h"
#include "Studio/After/ClipsFlow.h"

namespace QovVovividir {

class ButtonWords;

// "Change church" with its icon as a button of the studio's look of `kind`, `height` tall, that
// opens its menu at once and shows no arrow: one item a church the sender may send for, in its
// order, the present one too, each moving the flow to that church. "clips.changechurch". Main
// queue only.
class ChurchMenuButton final : public QToolButton {
 public:
  ChurchMenuButton(QovButtonStyle::Kind kind, int height, QWidget* parent = nullptr);

  // The items again, from the flow's sender as it is now.
  void fill(const std::shared_ptr<Studio::ClipsFlow>& clips);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QovButtonStyle style_;
  ButtonWords* words_;
};

}  // namespace QovVovividir
