/*
 * Holds the colours and type sizes as free functions that build a new value at each call, so
 * nothing is stored here. The named fonts go through the two-argument `font`, which asks `Fonts`
 * for the text family each time, and from there to the three-argument one, which settles family,
 * size and weight.
 */
#include "QovVovividir/Kit/Look/Theme.h"

#include <QApplication>

#include "QovVovividir/Kit/Look/Fonts.h"

namespace QovVovividir::Theme {

QColor canvas() { return {11, 11, 12}; }
QColor panel() { return {20, 20, 22}; }
QColor control() { return {28, 28, 31}; }
QColor hover() { return {38, 38, 42}; }
// White at 8% opacity, so it lightens whatever ground it is drawn over.
QColor hairline() { return QColor::fromRgbF(1, 1, 1, 0.08F); }
QColor selection() { return Qt::white; }
QColor text() { return {244, 244, 245}; }
QColor secondaryText() { return {161, 161, 170}; }
QColor tertiaryText() { return {113, 113, 122}; }
QColor amber() { return {245, 184, 61}; }
QColor onAmber() { return {21, 14, 2}; }
QColor red() { return {255, 77, 61}; }
QColor onRed() { return {25, 4, 3}; }
QColor green() { return {52, 199, 89}; }

namespace {

QFont::Weight qtWeight(Weight weight) {
  // With no default case, the compiler can warn when a weight is added to the enum and not here.
  switch (weight) {
    case Weight::light: return QFont::Light;
    case Weight::regular: return QFont::Normal;
    case Weight::heavy: return QFont::ExtraBold;
    case Weight::medium: return QFont::Medium;
    case Weight::semibold: return QFont::DemiBold;
    case Weight::bold: return QFont::Bold;
  }
  return QFont::Normal;
}

// The text face ships four faces: any weight it has no face for reads in Regular.
QFont::Weight faceWeight(Weight weight) {
  if (weight == Weight::light || weight == Weight::heavy) return QFont::Normal;
  return qtWeight(weight);
}

}  // namespace

QFont font(double size, Weight weight) { return font(size, weight, Fonts::textFamily()); }

// Sizes become whole pixels, rounded to the nearest: 12.4 gives 12 and 12.5 gives 13.
QFont font(double size, Weight weight, const std::optional<std::string>& family) {
  QFont chosen = family ? QFont(QString::fromStdString(*family)) : QApplication::font();
  // Points of the design are the pixels of a 1x screen: a fixed size, whatever the desktop's
  // text scale.
  chosen.setPixelSize(static_cast<int>(size + 0.5));
  // Only a named family has light and heavy turned into Regular; the system's font is asked for
  // them as they are.
  chosen.setWeight(family ? faceWeight(weight) : qtWeight(weight));
  return chosen;
}

QFont label() { return font(11, Weight::semibold); }
QFont body() { return font(13, Weight::regular); }
QFont controlTitle() { return font(14, Weight::semibold); }
QFont panelTitle() { return font(18, Weight::semibold); }
QFont timer() { return font(22, Weight::bold); }

}  // namespace QovVovividir::Theme
