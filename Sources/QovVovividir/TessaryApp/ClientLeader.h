#pragma once

class QWidget;

namespace QovVovividir {

// Under X11, Qt makes each program a hidden "client leader" window, 1 x 1 at the screen's corner
// and never mapped, and names it after the application: "Tessary", the main window's own title.
// Under a window manager the main window sits inside the manager's frame, so a search of the
// display's windows by name (xdotool, a tester's or an assistive tool's script) meets the leader
// first and places its clicks, focus and activation on a window that is never shown. The leader
// anchors the program's window group and session and needs no name; this takes it away, so the
// main window is the one "Tessary" window. Once the window has been shown (its leader exists
// then); nothing on other platforms. Main queue only.
void unnameClientLeader(QWidget& window);

}  // namespace QovVovividir
