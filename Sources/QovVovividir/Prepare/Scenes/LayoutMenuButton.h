#pragma once

#include "QovVovividir/Kit/Controls/BorderlessMenuButton.h"

namespace Studio {
class StackEditor;
}  // namespace Studio

namespace QovVovividir {

// "Layout" with its symbol, borderless, opening at a press the four arrangements of a stack's
// pictures: "Full screen", "Picture in picture", "Side by side" and "Speaker with slides", each
// one layout call on the stack's editor, whose refusal the studio says. Main queue only; the
// editor outlives the button.
class LayoutMenuButton final : public BorderlessMenuButton {
 public:
  explicit LayoutMenuButton(Studio::StackEditor& editor, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
