/*
 * Lays out one line of text with Pango, measures it and shortens it to a given width. The
 * constructor builds the layout and stores its advance width; a line with nothing to lay out keeps
 * a null layout and zero width, which the other methods test first. Work on a layout happens under
 * the lock of the font's face, whose context the layout was made from. Shortening searches the
 * existing layout for a cut, then builds new lines to measure the result.
 */
#include "Platform/Draw/TextLine.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace Platform {

TextLine::TextLine(Font font, const std::string& text, double tracking)
    : font_(std::move(font)), text_(text), tracking_(tracking) {
  if (!font_.face || text.empty() || !(font_.size > 0) || !std::isfinite(font_.size)) return;
  const std::lock_guard hold(font_.face->lock());
  layout_ = pango_layout_new(font_.face->context());

  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font_.face->family().c_str());
  // Pango counts in units of 1 / PANGO_SCALE, so sizes and spacing are multiplied on the way in
  // and extents divided on the way out.
  pango_font_description_set_absolute_size(description, font_.size * PANGO_SCALE);
  if (font_.face->hasWeightAxis() && std::isfinite(font_.weight)) {
    char variation[48];
    std::snprintf(variation, sizeof variation, "wght=%.3f", font_.weight);
    pango_font_description_set_variations(description, variation);
  }
  pango_layout_set_font_description(layout_, description);
  pango_font_description_free(description);

  if (tracking != 0 && std::isfinite(tracking)) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(
                                           static_cast<int>(std::lround(tracking * PANGO_SCALE))));
    pango_layout_set_attributes(layout_, attributes);
    pango_attr_list_unref(attributes);
  }
  pango_layout_set_single_paragraph_mode(layout_, TRUE);
  pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));

  PangoRectangle logical;
  pango_layout_line_get_extents(pango_layout_get_line_readonly(layout_, 0), nullptr, &logical);
  width_ = static_cast<double>(logical.width) / PANGO_SCALE;
}

TextLine::~TextLine() {
  if (layout_ == nullptr) return;
  // The lock is the face's, and font_ is destroyed only after this body, so the face is still
  // there to unlock.
  const std::lock_guard hold(font_.face->lock());
  g_object_unref(layout_);
}

Rect TextLine::inkBounds() const {
  if (layout_ == nullptr) return {};
  const std::lock_guard hold(font_.face->lock());
  PangoRectangle ink;
  pango_layout_line_get_extents(pango_layout_get_line_readonly(layout_, 0), &ink, nullptr);
  return {static_cast<double>(ink.x) / PANGO_SCALE, static_cast<double>(ink.y) / PANGO_SCALE,
          static_cast<double>(ink.width) / PANGO_SCALE,
          static_cast<double>(ink.height) / PANGO_SCALE};
}

std::unique_ptr<TextLine> TextLine::truncatedAtEnd(double widest, const std::string& token) const {
  // A line cannot be copied, so one that fits is laid out anew.
  if (width_ <= widest) return std::make_unique<TextLine>(font_, text_, tracking_);
  const TextLine tokenLine(font_, token, tracking_);
  // The negated test also gives nothing when `widest` is not a number.
  if (!(tokenLine.width() <= widest)) return nullptr;
  if (layout_ == nullptr) return std::make_unique<TextLine>(font_, token, tracking_);

  // The text as laid out (invalid bytes replaced) and where its characters begin.
  std::string laidOut;
  std::vector<std::size_t> boundaries;
  const double room = widest - tokenLine.width();
  std::size_t fitting = 0;  // how many boundaries end a start no wider than the room
  {
    // Held for this block only: the lines tried below take the same lock in their constructors.
    const std::lock_guard hold(font_.face->lock());
    laidOut = pango_layout_get_text(layout_);
    gint count = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout_, &count);
    const char* at = laidOut.c_str();
    for (gint character = 0; character < count && *at != '\0'; ++character) {
      // Cuts only where a cursor may stand, so a letter is not parted from its combining accent.
      // Position 0 is left out, since keeping nothing is the token alone.
      if (character > 0 && attributes[character].is_cursor_position) {
        boundaries.push_back(static_cast<std::size_t>(at - laidOut.c_str()));
      }
      at = g_utf8_next_char(at);
    }
    // The starts grow with their length, so the longest that fits is found by halving.
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, 0);
    // With boundaries at 10, 20, 30 and 40 and room for 25, middle 2 (30) is too wide and middle 1
    // (20) fits, so low ends at 2: two boundaries fit.
    std::size_t low = 0;
    std::size_t high = boundaries.size();
    while (low < high) {
      const std::size_t middle = (low + high) / 2;
      int x = 0;
      pango_layout_line_index_to_x(line, static_cast<int>(boundaries[middle]), FALSE, &x);
      if (static_cast<double>(x) / PANGO_SCALE <= room) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    fitting = low;
  }
  // Measured whole, since the token may sit closer to the last character than the advances say;
  // a few shorter starts are tried (text of mixed directions does not grow evenly), then the
  // token stands alone.
  constexpr std::size_t mostTries = 64;
  // `kept` is a count, so its boundary is at kept - 1. With none fitting, the loop does not run.
  for (std::size_t kept = fitting; kept > 0 && fitting - kept < mostTries; --kept) {
    auto cut = std::make_unique<TextLine>(font_, laidOut.substr(0, boundaries[kept - 1]) + token,
                                          tracking_);
    if (cut->width() <= widest) return cut;
  }
  return std::make_unique<TextLine>(font_, token, tracking_);
}

std::string uppercased(const std::string& text) {
  // The result is a new string to be freed, and may differ in length: "ß" becomes "SS".
  gchar* upper = g_utf8_strup(text.c_str(), static_cast<gssize>(text.size()));
  std::string result(upper);
  g_free(upper);
  return result;
}

}  // namespace Platform
