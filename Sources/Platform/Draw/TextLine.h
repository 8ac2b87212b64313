#pragma once

#include <memory>
#include <string>

#include "Platform/Draw/FontFace.h"
#include "Platform/Draw/Geometry.h"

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
  const std::string& text() const { return text_; }

  // The box round the ink the line leaves, from the start of its baseline, y pointing down
  // (negative above the baseline); empty for a line with nothing to draw.
  Rect inkBounds() const;

  // The line cut short at its end so that what stays of it, followed by `token` in the same
  // font, is at most `widest` wide: the longest such start of the text, whole characters only.
  // A line that already fits comes back whole. Nothing when even the token alone is wider.
  std::unique_ptr<TextLine> truncatedAtEnd(double widest, const std::string& token) const;

  // For the drawing layer; null when there is nothing to draw.
  _PangoLayout* layout() const { return layout_; }

 private:
  Font font_;
  std::string text_;
  double tracking_;
  _PangoLayout* layout_ = nullptr;
  double width_ = 0;
};

// The text in capitals, by the Unicode case rules.
std::string uppercased(const std::string& text);

}  // namespace Platform
