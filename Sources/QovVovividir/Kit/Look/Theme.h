#pragma once

#include <QColor>
#include <QFont>

#include <optional>
#include <string>

namespace QovVovividir::Theme {

// The colours of the whole interface (sRGB), made once and never changed.
QColor canvas();
QColor panel();
QColor control();
QColor hover();
QColor hairline();
QColor selection();
QColor text();
QColor secondaryText();
QColor tertiaryText();
QColor amber();
QColor onAmber();
QColor red();
QColor onRed();
QColor green();

enum class Weight { light, regular, medium, semibold, bold, heavy };

// The app's text face when it is registered (`Fonts::registerFrom`): its Bold, SemiBold or
// Medium face, the Regular face for any other weight; else the system's font at that weight.
// At a fixed size in points, not scaled by the desktop's text size. Qt 6.4 cannot ask for
// tabular digits: clocks keep their width with `ClockLabel`.
QFont font(double size, Weight weight);
// The same over a given family of the text face, or the system's font without one.
QFont font(double size, Weight weight, const std::optional<std::string>& family);
QFont label();         // 11, semibold
QFont body();          // 13, regular
QFont controlTitle();  // 14, semibold
QFont panelTitle();    // 18, semibold
QFont timer();         // 22, bold

}  // namespace QovVovividir::Theme
