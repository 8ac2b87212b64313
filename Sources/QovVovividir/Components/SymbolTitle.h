#pragma once

#include <string_view>

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace QovVovividir {

// A button's face: one line of title, after a symbol about as tall as its capitals or with the
// symbol alone in its place; symbol and title centred together, the title cut at its end when
// the box is too narrow. No symbol: the title alone.
double symbolTitleWidth(const QFont& font, const QString& title, std::string_view symbol,
                        bool alone);
void paintSymbolTitle(QPainter& painter, const QRectF& box, const QFont& font,
                      const QString& title, std::string_view symbol, bool alone,
                      const QColor& colour);

}  // namespace QovVovividir
