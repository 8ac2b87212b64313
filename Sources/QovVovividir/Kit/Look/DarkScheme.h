#pragma once

class QApplication;
class QPalette;

namespace QovVovividir {

// The dark look of every window: Qt's Fusion style, whose drawing follows the palette, over a
// palette of the theme's colours, so that menus, message boxes and the Settings window match
// the studio.
QPalette darkPalette();
void useDarkScheme(QApplication& application);

}  // namespace QovVovividir
