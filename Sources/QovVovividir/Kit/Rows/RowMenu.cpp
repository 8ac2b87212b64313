#include "QovVovividir/Kit/Rows/RowMenu.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr const char* destructiveProperty = "tessary.destructive";

// Draws a destructive item's title in the danger colour; every other item as the style does.
// The style option names no action, so the item is found under the rectangle being drawn.
class RowMenuStyle : public QProxyStyle {
 public:
  // Over a style of the application's own kind, so the menu looks like every other.
  RowMenuStyle() : QProxyStyle(QApplication::style()->name()) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* menu = qobject_cast<const QMenu*>(widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && menu != nullptr && item != nullptr) {
      const QAction* action = menu->actionAt(item->rect.center());
      if (action != nullptr && RowMenu::isDestructive(*action)) {
        QStyleOptionMenuItem danger(*item);
        for (const QPalette::ColorRole role :
             {QPalette::Text, QPalette::ButtonText, QPalette::WindowText,
              QPalette::HighlightedText}) {
          danger.palette.setColor(role, Theme::red());
        }
        QProxyStyle::drawControl(element, &danger, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

RowMenu::RowMenu(QWidget* parent) : QMenu(parent) {
  auto* style = new RowMenuStyle;
  style->setParent(this);
  setStyle(style);
}

void RowMenu::setRowActions(const std::vector<RowAction>& actions) {
  clear();
  for (const RowAction& action : actions) addRowAction(action);
}

QAction* RowMenu::addRowAction(const RowAction& action) {
  QString title = QString::fromStdString(action.title);
  title.replace('&', "&&");
  QAction* item = addAction(title);
  item->setProperty(destructiveProperty, action.role == RowAction::Role::destructive);
  if (action.action) QObject::connect(item, &QAction::triggered, this, action.action);
  return item;
}

bool RowMenu::isDestructive(const QAction& item) {
  return item.property(destructiveProperty).toBool();
}

}  // namespace QovVovividir
