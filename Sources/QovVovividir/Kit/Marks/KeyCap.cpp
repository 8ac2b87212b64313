/*
 * Hands `FilledLabel` the font, colours and measures of a key, read from `Theme` at construction.
 */
#include "QovVovividir/Kit/Marks/KeyCap.h"

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

KeyCap::KeyCap(const QString& text, QWidget* parent)
    : FilledLabel(text, {Theme::label(), Theme::text(), Theme::hover(), 6, QSize(18, 18), 4},
                  parent) {}

}  // namespace QovVovividir
