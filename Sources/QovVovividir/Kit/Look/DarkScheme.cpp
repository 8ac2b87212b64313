#include "QovVovividir/Kit/Look/DarkScheme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

QPalette darkPalette() {
  QPalette palette;
  palette.setColor(QPalette::Window, Theme::canvas());
  palette.setColor(QPalette::WindowText, Theme::text());
  palette.setColor(QPalette::Base, Theme::control());
  palette.setColor(QPalette::AlternateBase, Theme::panel());
  palette.setColor(QPalette::Text, Theme::text());
  palette.setColor(QPalette::PlaceholderText, Theme::tertiaryText());
  palette.setColor(QPalette::Button, Theme::control());
  palette.setColor(QPalette::ButtonText, Theme::text());
  palette.setColor(QPalette::BrightText, Theme::red());
  palette.setColor(QPalette::ToolTipBase, Theme::panel());
  palette.setColor(QPalette::ToolTipText, Theme::text());
  // The keyboard's focus ring is drawn in the highlight, so it is the desktop's usual accent
  // blue rather than one of the theme's greys, against which a ring would not show.
  palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
  palette.setColor(QPalette::HighlightedText, Theme::text());
  palette.setColor(QPalette::Light, Theme::hover());
  palette.setColor(QPalette::Midlight, Theme::hover());
  palette.setColor(QPalette::Mid, Theme::panel());
  palette.setColor(QPalette::Dark, Theme::panel());
  palette.setColor(QPalette::Shadow, Theme::canvas());
  palette.setColor(QPalette::Link, Theme::text());
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, Theme::tertiaryText());
  }
  return palette;
}

void useDarkScheme(QApplication& application) {
  if (QStyle* fusion = QStyleFactory::create("Fusion")) application.setStyle(fusion);
  application.setPalette(darkPalette());
}

}  // namespace QovVovividir
