/*
 * Carries a window's frame between the settings and the window. attach() makes or finds the
 * watcher and leads to restore(), which settles on one frame, stored or computed, and applies it.
 * The event filter is installed as the last step of restore(), and from then on the window's
 * events lead to save(). written_ links the two directions: restore() fills it with the stored
 * text and save() compares against it.
 */
#include "QovVovividir/Plumbing/WindowSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <variant>

#include "QovVovividir/Plumbing/FrameText.h"
#include "SetupStore/Defaults.h"

namespace QovVovividir {

namespace {

bool windowsPlaceThemselves() {
  return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

std::vector<QRect> availableScreens() {
  std::vector<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    screens.push_back(screen->availableGeometry());
  }
  return screens;
}

}  // namespace

WindowSize& WindowSize::attach(QWidget& window, SetupStore::Defaults& defaults) {
  for (QObject* child : window.children()) {
    // The class declares no Q_OBJECT, so qobject_cast could not single it out among the children;
    // dynamic_cast can.
    if (auto* watching = dynamic_cast<WindowSize*>(child)) return *watching;
  }
  auto* watcher = new WindowSize(window, defaults);
  if (window.isVisible()) {
    // The watcher is the timer's context, so the call is dropped if the window takes its child
    // with it first.
    QTimer::singleShot(0, watcher, &WindowSize::restore);
  } else {
    watcher->restore();
  }
  return *watcher;
}

WindowSize::WindowSize(QWidget& window, SetupStore::Defaults& defaults)
    : QObject(&window), window_(window), defaults_(defaults) {
  setObjectName(QStringLiteral("window.size"));
}

std::optional<QRect> WindowSize::restored(QRect remembered, const std::vector<QRect>& screens) {
  const auto fitting = std::find_if(screens.begin(), screens.end(), [&](const QRect& screen) {
    const QRect shared = screen.intersected(remembered);
    // Both sides must reach 100: a strip of 300 by 40 does not count. Rectangles that do not meet
    // share an empty one, which fails too.
    return shared.width() >= leastOverlap && shared.height() >= leastOverlap;
  });
  if (fitting == screens.end()) return std::nullopt;
  const QRect& screen = *fitting;
  const int width = std::min(screen.width(), remembered.width());
  const int height = std::min(screen.height(), remembered.height());
  // With a screen from 0 to 1920 and a frame 800 wide at x 1800, this gives min(1120, 1800) =
  // 1120. The width was cut to the screen's first, so the upper bound cannot fall below
  // screen.x().
  const int x = std::min(screen.x() + screen.width() - width, std::max(remembered.x(), screen.x()));
  const int y =
      std::min(screen.y() + screen.height() - height, std::max(remembered.y(), screen.y()));
  return QRect(x, y, width, height);
}

QRect WindowSize::firstFrame(QRect screen) {
  // Divided last, so that a whole inset stays exactly whole and rounds to itself.
  const double insetX = screen.width() * 5 / 100.0;
  const double insetY = screen.height() * 5 / 100.0;
  // For a width of 1366 from x 0 the inset is 68.3: left is 68, right is 1297.7 raised to 1298,
  // and the frame is 1230 wide.
  const int left = static_cast<int>(std::floor(screen.x() + insetX));
  const int top = static_cast<int>(std::floor(screen.y() + insetY));
  const int right = static_cast<int>(std::ceil(screen.x() + screen.width() - insetX));
  const int bottom = static_cast<int>(std::ceil(screen.y() + screen.height() - insetY));
  return QRect(left, top, right - left, bottom - top);
}

void WindowSize::restore() {
  std::optional<QRect> frame;
  const std::optional<SetupStore::Defaults::Value> stored = defaults_.value(key);
  if (const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr) {
    // Kept even when the text turns out to hold no usable frame, since it is still what the
    // settings contain.
    written_ = *text;
    if (const std::optional<QRect> remembered = FrameText::read(*text)) {
      frame = restored(*remembered, availableScreens());
    }
  }
  if (!frame) {
    // QWidget::screen falls back to the primary screen; with no screen at all there is none.
    if (const QScreen* screen = window_.screen()) frame = firstFrame(screen->availableGeometry());
  }
  if (frame) {
    if (windowsPlaceThemselves()) {
      window_.setGeometry(*frame);
    } else {
      window_.resize(frame->size());
    }
  }
  window_.installEventFilter(this);
}

bool WindowSize::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Close:
        save();
        break;
      default:
        break;
    }
  }
  // The event is only observed: the base class's answer goes back, so the window still handles it.
  return QObject::eventFilter(watched, event);
}

void WindowSize::save() {
  if (window_.windowState() & Qt::WindowFullScreen) return;
  std::string text = FrameText::write(window_.geometry());
  // A drag reports every step; the settings file is written only when the frame changed.
  if (text == written_) return;
  // A frame that cannot be written only costs the next launch its place.
  if (defaults_.set(key, text)) written_ = std::move(text);
}

}  // namespace QovVovividir
