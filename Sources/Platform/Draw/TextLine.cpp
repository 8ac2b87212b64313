#include "Platform/Draw/TextLine.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>

namespace Platform {

TextLine::TextLine(Font font, const std::string& text, double tracking) : font_(std::move(font)) {
  if (!font_.face || text.empty() || !(font_.size > 0) || !std::isfinite(font_.size)) return;
  const std::lock_guard hold(font_.face->lock());
  layout_ = pango_layout_new(font_.face->context());

  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font_.face->family().c_str());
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
  const std::lock_guard hold(font_.face->lock());
  g_object_unref(layout_);
}

std::string uppercased(const std::string& text) {
  gchar* upper = g_utf8_strup(text.c_str(), static_cast<gssize>(text.size()));
  std::string result(upper);
  g_free(upper);
  return result;
}

}  // namespace Platform
