#pragma once

#include <QLabel>

namespace QovVovividir {

// The tile after the slides strip's thumbnails that counts the slides not shown: "+" and the
// number, centred on a 54 × 65 pt control-coloured tile with corners rounded 6 pt. Main queue
// only.
class MoreSlidesTile final : public QLabel {
 public:
  static constexpr int tileWidth = 54;

  explicit MoreSlidesTile(QWidget* parent = nullptr);

  void setCount(int count);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace QovVovividir
