#pragma once

class QScrollArea;
class QWidget;

namespace QovVovividir {

// The scrolling list of a Prepare card: upright only, frameless, its content as wide as the
// area, and the card showing through (an area fills its content with the window colour when it
// takes it, unless told not to).
QScrollArea* cardScroll(QWidget* content, QWidget* parent = nullptr);

}  // namespace QovVovividir
