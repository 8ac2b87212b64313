#pragma once

#include <QToolButton>

namespace Studio {
class StackEditor;
}  // namespace Studio

namespace QovVovividir {

class RowMenu;

// "Layout" with its symbol, borderless, opening at a press the four arrangements of a stack's
// pictures: "Full screen", "Picture in picture", "Side by side" and "Speaker with slides", each
// one layout call on the stack's editor, whose refusal the studio says. Main queue only; the
// editor outlives the button.
class LayoutMenuButton final : public QToolButton {
 public:
  explicit LayoutMenuButton(Studio::StackEditor& editor, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RowMenu* menu_;
};

}  // namespace QovVovividir
