/*
 * Draws a named icon, either as a widget or straight into another widget's painter. Both ways end
 * in the static paint, so they look alike; the widget only adds its fixed size, its stored name
 * and the colour from its palette.
 */
#include "QovVovividir/After/Parts/AfterIcon.h"

#include <QPainter>

#include <utility>

#include "QovVovividir/Kit/Controls/HiddenAccessible.h"
#include "QovVovividir/Kit/Look/ClipsIcon.h"
#include "QovVovividir/Kit/Look/Symbols.h"

namespace QovVovividir {

namespace {

// A system symbol sits this far inside its square, as one drawn in a font of that share of the
// side does.
constexpr double symbolShare = 0.82;

}  // namespace

AfterIcon::AfterIcon(std::string name, int size, QWidget* parent)
    : QWidget(parent), name_(std::move(name)) {
  provideAccessible<AfterIcon, &HiddenAccessible::make<AfterIcon>>();
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

AfterIcon* AfterIcon::tinted(std::string name, int size, const QColor& colour) {
  // Made without a parent: the caller has to put the icon in a layout or give it a parent.
  auto* icon = new AfterIcon(std::move(name), size);
  QPalette colours = icon->palette();
  colours.setColor(QPalette::WindowText, colour);
  icon->setPalette(colours);
  return icon;
}

void AfterIcon::paint(QPainter& painter, const QRectF& box, std::string_view name,
                      const QColor& colour) {
  if (name == "clips") {
    ClipsIcon::paint(painter, box, colour);
    return;
  }
  // A 20 pt box gives a 16.4 pt symbol with 1.8 pt free on each side.
  QRectF symbol(0, 0, box.width() * symbolShare, box.height() * symbolShare);
  symbol.moveCenter(box.center());
  // Save and restore keep the antialiasing hint from staying on the caller's painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  Symbols::paint(painter, symbol, name, colour);
  painter.restore();
}

void AfterIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, QRectF(rect()), name_, palette().color(foregroundRole()));
}

}  // namespace QovVovividir
