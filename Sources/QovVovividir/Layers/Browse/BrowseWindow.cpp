/*
 * Keeps at most one window on record in a static guarded pointer and swaps a new page view into it
 * whenever the source or layer asked for changes. Each turn to a page stores a callback that
 * undoes what was switched on for it; the next turn or the close runs that callback first. Closing
 * then clears the record at once, while the window object itself goes later.
 */
#include "QovVovividir/Layers/Browse/BrowseWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/Browse/BrowseView.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

QPointer<BrowseWindow> BrowseWindow::shown_;

BrowseWindow::BrowseWindow() {
  setObjectName("browse");
  // Closing only hides it: the close forgets it and lets it go on the next turn of the loop.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMinimumSize(leastWidth, leastHeight);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Theme::canvas());
  setPalette(colours);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  placeAnew();
}

BrowseWindow* BrowseWindow::shown() { return shown_.data(); }

void BrowseWindow::closeFor(const Studio::Rig& rig) {
  BrowseWindow* window = shown_.data();
  if (window != nullptr && window->rig_ == &rig) window->close();
}

void BrowseWindow::open(Studio::Rig& rig, const StreamBase::SourceID& source,
                        std::optional<StreamBase::LayerID> layer) {
  BrowseWindow* window = shown_.data();
  if (window == nullptr) {
    window = new BrowseWindow;
    shown_ = window;
  }
  // A new window holds no source, and an empty optional never equals a value, so it always goes on
  // to `turnTo`.
  if (window->source_ == source && window->layer_ == layer) {
    window->bringForward();
    return;
  }
  window->turnTo(rig, source, std::move(layer));
}

void BrowseWindow::turnTo(Studio::Rig& rig, const StreamBase::SourceID& source,
                          std::optional<StreamBase::LayerID> layer) {
  // Must run before `keepBrowsing(source)` below: it ends with `keepBrowsing(std::nullopt)`, which
  // would otherwise cancel the new page's hold.
  stopHearing_();
  rig_ = &rig;
  source_ = source;
  layer_ = std::move(layer);
  rig.inputs().keepBrowsing(source);
  stopHearing_ = [&rig, source] {
    rig.soundPage().hearPage(source, false);
    rig.inputs().keepBrowsing(std::nullopt);
  };

  // A blank name counts as none: "Browse " alone would name nothing.
  const auto names = rig.inputs().names();
  const auto name = names.find(source);
  const bool named = name != names.end() && !name->second.empty();
  setWindowTitle(QStringLiteral("Browse ") +
                 (named ? QString::fromStdString(name->second) : QStringLiteral("web page")));

  dropContent();
  content_ = new BrowseView(rig, source, layer_, this);
  layout()->addWidget(content_);
  placeAnew();
  bringForward();
}

void BrowseWindow::placeAnew() {
  resize(firstWidth, firstHeight);
  // Wayland gives clients no say in where a top-level window goes, so only the size is set there.
  if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) return;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(0, 0), size());
    // On a free area of 1920 × 1040 at the origin, the centre is (959, 519) and the window lands
    // at (370, 120).
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void BrowseWindow::bringForward() {
  show();
  raise();
  activateWindow();
}

void BrowseWindow::dropContent() {
  if (content_ == nullptr) return;
  // Gone now, not later: the page's host ends browsing as it goes, before any other host starts.
  delete content_;
  content_ = nullptr;
}

void BrowseWindow::closeEvent(QCloseEvent* event) {
  stopHearing_();
  stopHearing_ = [] {};
  dropContent();
  source_.reset();
  layer_.reset();
  rig_ = nullptr;
  // The guarded pointer would clear itself only on destruction; until then `open` would find this
  // closing window and reuse it.
  if (shown_ == this) shown_ = nullptr;
  event->accept();
  deleteLater();
}

}  // namespace QovVovividir
