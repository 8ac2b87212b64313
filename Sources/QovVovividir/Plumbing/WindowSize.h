#pragma once

#include <QObject>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace SetupStore {
class Defaults;
}

namespace QovVovividir {

// Keeps a top-level window's frame across launches under "window.frame" in the user's settings:
// puts the window back where it was when that place still lies on a connected screen, else at
// the first-launch frame, then writes the frame at every move, resize and close, except in full
// screen, so that leaving full screen gives the frame from before it back.
//
// The frame is the window's `geometry()` (its content rectangle in global coordinates), which
// `setGeometry` puts back exactly; a window manager's frame around it is the manager's.
//
// An object of the window's own (its child, gone with it). Main queue only.
class WindowSize final : public QObject {
 public:
  // Watches the window with those settings, which must outlive it; a window already watched
  // keeps its first watcher, which is returned. A window not shown yet is restored at once, so
  // that X11 maps it in its place (no jump, and a window manager honours a place set before the
  // window is mapped); a window already on screen is restored on the next turn of the event
  // loop. Saving starts once it is restored, so that moves before then cannot overwrite the
  // frame that is about to be read. Under Wayland a window cannot place itself: only its size is
  // restored.
  static WindowSize& attach(QWidget& window, SetupStore::Defaults& defaults);

  // The remembered frame fitted to the first screen, in the given order, that it overlaps by at
  // least `leastOverlap` in width and in height: no larger than that screen's available area
  // and moved inside it. None when no screen qualifies.
  static std::optional<QRect> restored(QRect remembered, const std::vector<QRect>& screens);

  // The frame of a first launch on a screen of that available area: inset by 5 % of its width
  // on the left and on the right and by 5 % of its height at the top and at the bottom, rounded
  // outwards to whole pixels.
  static QRect firstFrame(QRect screen);

  static constexpr int leastOverlap = 100;
  static constexpr const char* key = "window.frame";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowSize(QWidget& window, SetupStore::Defaults& defaults);

  void restore();
  void save();

  QWidget& window_;
  SetupStore::Defaults& defaults_;
  std::string written_;  // the text the settings hold, as far as this object knows
};

}  // namespace QovVovividir
