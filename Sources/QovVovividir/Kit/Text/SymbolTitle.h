#pragma once

#include <string_view>

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace QovVovividir {

// Where a button's symbol sits: before its title, in its place, or after it (a button that
// leads out of the app, its symbol pointing away).
enum class SymbolPlace { before, alone, after };

// A button's face: one line of title beside a symbol about as tall as its capitals, or the
// symbol alone in its place; symbol and title centred together, the title cut at its end when
// the box is too narrow. No symbol: the title alone.
double symbolTitleWidth(const QFont& font, const QString& title, std::string_view symbol,
                        SymbolPlace place);
void paintSymbolTitle(QPainter& painter, const QRectF& box, const QFont& font,
                      const QString& title, std::string_view symbol, SymbolPlace place,
                      const QColor& colour);

}  // namespace QovVovividir
