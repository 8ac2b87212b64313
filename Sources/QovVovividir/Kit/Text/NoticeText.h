#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace QovVovividir {

// A line of a source's notice in `Theme::body` and the colour given, its text taken as plain
// text: one line sized to its content, or wrapping over as many lines as the width needs.
QLabel* noticeText(const QString& text, const QColor& colour, bool wraps, QWidget* parent);
void setNoticeColour(QLabel& label, const QColor& colour);

}  // namespace QovVovividir
