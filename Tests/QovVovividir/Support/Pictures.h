#pragma once

#include <QColor>
#include <QImage>

class QWidget;

namespace ViewTests {

// What the widget and its children draw themselves, over nothing (no window background), so a
// sampled pixel shows a fill's own colour and opacity.
QImage drawnAlone(QWidget& widget);

// `top` at its opacity over an opaque `under`, as the screen shows it.
QColor over(const QColor& top, const QColor& under);

// The largest difference of any channel (alpha too) of any pixel of two pictures of one size.
int largestDifference(const QImage& one, const QImage& other);

}  // namespace ViewTests
