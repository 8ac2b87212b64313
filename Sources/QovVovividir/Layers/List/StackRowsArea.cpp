/*
 * Puts a widget of rows above a stretch in a scrolling body and keeps the vertical bar on.
 */
#include "QovVovividir/Layers/List/StackRowsArea.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Layout/CardScroll.h"

namespace QovVovividir {

QScrollArea* stackRowsArea(QWidget* rows, const QString& name, QWidget* parent) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The layout makes rows a child of body, so deleting the body deletes the rows with it.
  column->addWidget(rows);
  // Keeps the rows at the top of the area.
  column->addStretch(1);
  QScrollArea* scroll = cardScroll(body, parent);
  scroll->setObjectName(name);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return scroll;
}

}  // namespace QovVovividir
