#pragma once

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include "QovVovividir/Library/Tabs/LibraryColumns.h"

namespace BenchViews {

// A window as the Library page lays out a tab: one scrolled column, four grid columns wide,
// with the vertical scroll bar always shown. What a benchmark shows goes into `column`.
struct LibraryWindow {
  explicit LibraryWindow(int height) {
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget;
    column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    auto* frame = new QVBoxLayout(&window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    using QovVovividir::LibraryColumns;
    const int across = 4 * LibraryColumns::leastWidth + 3 * LibraryColumns::gap + 40;
    window.resize(across + scroll->verticalScrollBar()->sizeHint().width(), height);
  }

  QWidget window;
  QScrollArea* scroll = new QScrollArea(&window);
  QVBoxLayout* column = nullptr;
};

}  // namespace BenchViews
