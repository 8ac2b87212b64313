/*
 * Makes a button in the inspector's shared style and ties its click to the given action.
 */
#include "QovVovividir/Layers/Inspector/InspectorButton.h"

#include <utility>

namespace QovVovividir {

QovButton* inspectorButton(const std::string& title, std::string symbol,
                           const std::string& identifier, std::function<void()> action,
                           QWidget* parent) {
  auto* button = new QovButton(title, QovButtonStyle{.kind = QovButtonStyle::Kind::secondary,
                                                     .height = 32,
                                                     .fills = true},
                               parent);
  button->setSymbol(std::move(symbol), SymbolPlace::before);
  button->setLeastScale(0.6);
  button->setObjectName(QString::fromStdString(identifier));
  // The button is also the connection's context, so the action is kept as long as the button and
  // what it refers to must last as long. It is called unchecked: an empty function would throw at
  // the click.
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [action = std::move(action)] { action(); });
  return button;
}

}  // namespace QovVovividir
