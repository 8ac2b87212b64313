/*
 * Picks the colours of a button's box and title from its kind, the box's also from whether the
 * pointer is over it.
 */
#include "QovVovividir/Kit/Look/QovButtonStyle.h"

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

QColor atNinetyPercent(QColor colour) {
  // This replaces the colour's alpha and does not multiply it.
  colour.setAlphaF(0.9F);
  return colour;
}

}  // namespace

QColor QovButtonStyle::fill(bool hovering) const {
  switch (kind) {
    case Kind::primary:
      return hovering ? atNinetyPercent(Theme::text()) : Theme::text();
    case Kind::secondary:
      return hovering ? Theme::hover() : Theme::control();
    case Kind::live:
      return hovering ? atNinetyPercent(Theme::red()) : Theme::red();
  }
  // The cases cover each named kind, so only a value cast from outside the enum gets here.
  return Theme::control();
}

QColor QovButtonStyle::titleColour() const {
  if (title) return *title;
  switch (kind) {
    case Kind::primary:
      return Theme::canvas();
    case Kind::secondary:
      return Theme::text();
    case Kind::live:
      return Theme::onRed();
  }
  return Theme::text();
}

}  // namespace QovVovividir
