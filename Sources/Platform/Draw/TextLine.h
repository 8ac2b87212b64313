#pragma once

#include <string>

#include "Platform/Draw/FontFace.h"

struct _PangoLayout;

namespace Platform {

// One line of text laid out in a font, ready to be measured and drawn by a `DrawContext`.
// `tracking` is extra space in user units after every character.
class TextLine {
 public:
  TextLine(Font font, const std::string& text, double tracking = 0);
  ~TextLine();
  TextLine(const TextLine&) = delete;
  TextLine& operator=(const TextLine&) = delete;

  // The typographic width: the sum of the advances, tracking included.
  double width() const { return width_; }
  const Font& font() const { return font_; }

  // For the drawing layer; null when there is nothing to draw.
  _PangoLayout* layout() const { return layout_; }

 private:
  Font font_;
  _PangoLayout* layout_ = nullptr;
  double width_ = 0;
};

// The text in capitals, by the Unicode case rules.
std::string uppercased(const std::string& text);

}  // namespace Platform
