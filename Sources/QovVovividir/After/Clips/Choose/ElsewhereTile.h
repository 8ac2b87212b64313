#pragma once

#include <functional>

#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

// The choose page's last tile, "Use a video from another folder or drive", in a dashed frame;
// pressing it runs `choose`. Main queue only.
class ElsewhereTile final : public HoverButton {
 public:
  explicit ElsewhereTile(std::function<void()> choose, QWidget* parent = nullptr);

  static constexpr int leastHeight = 226;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace QovVovividir
