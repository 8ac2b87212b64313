/*
 * Keeps tiles only for the rows near the viewport of a scrolling grid. Scrolling, resizing and
 * `setItems` all lead to `place`, which sizes the content, deletes the tiles out of range and
 * makes those missing. `made_` maps an item's place to its tile, so it holds only under the
 * current `keys_`, and a change of keys drops every tile first.
 */
#include "QovVovividir/Library/Picker/TileGrid.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "QovVovividir/Library/Picker/LibraryTile.h"

namespace QovVovividir {

namespace {

constexpr int leastColumn = 10;

}  // namespace

TileGrid::TileGrid(QWidget* parent) : QScrollArea(parent), content_(new QWidget) {
  setFrameShape(QFrame::NoFrame);
  // The tiles take the focus one by one, the area scrolling to each.
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
  content_->setAutoFillBackground(false);
  setWidget(content_);
  viewport()->setAutoFillBackground(false);
  QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
}

void TileGrid::setItems(std::vector<std::string> keys, Items items) {
  items_ = std::move(items);
  if (keys != keys_) {
    dropAll();
    keys_ = std::move(keys);
  }
  // Tiles still here belong to unchanged keys, but the new `dress` may show them differently.
  for (auto& [at, tile] : made_) items_.dress(at, *tile);
  place();
}

void TileGrid::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  place();
}

int TileGrid::columnWidth() const {
  // A viewport 836 wide gives (836 - 3 * 12) / 4 = 200 a column; the floor keeps a very narrow one
  // positive.
  return std::max(leastColumn, (viewport()->width() - (columns - 1) * spacing) / columns);
}

// Every tile is as high as any other at the same width, whatever it shows.
int TileGrid::rowHeight() const {
  return made_.empty() ? 0 : made_.begin()->second->heightForWidth(columnWidth());
}

void TileGrid::place() {
  const std::size_t count = keys_.size();
  // The first tile is made before any is placed, to measure the rows by.
  if (made_.empty() && count > 0) {
    // Place 0 may be out of view, in which case the loop below deletes this tile again.
    made_[0] = items_.make(0, content_);
    items_.dress(0, *made_[0]);
  }
  const int width = columnWidth();
  const int height = rowHeight();
  // Rounded up: 10 items take (10 + 3) / 4 = 3 rows.
  const int rows = static_cast<int>((count + columns - 1) / columns);
  // No gap follows the last row, and the max turns the -12 of an empty grid into 0.
  content_->resize(viewport()->width(), std::max(0, rows * (height + spacing) - spacing));
  if (count == 0) return;
  const int top = verticalScrollBar()->value();
  const int stride = height + spacing;
  // One row is added on either side: with a stride of 162, a top of 500 and a viewport 400 high,
  // rows 3 to 5 are in view and 2 to 6 are kept, places 8 up to 28.
  const int first = std::max(0, top / stride - 1);
  const int last = std::min(rows - 1, (top + viewport()->height()) / stride + 1);
  const std::size_t from = static_cast<std::size_t>(first) * columns;
  const std::size_t to = std::min(count, static_cast<std::size_t>(last + 1) * columns);
  for (auto it = made_.begin(); it != made_.end();) {
    if (it->first < from || it->first >= to) {
      delete it->second;
      it = made_.erase(it);
    } else {
      ++it;
    }
  }
  for (std::size_t at = from; at < to; ++at) {
    // Indexing inserts a null pointer for a missing place, which is how the next line knows to
    // make the tile.
    LibraryTile*& tile = made_[at];
    if (tile == nullptr) {
      tile = items_.make(at, content_);
      items_.dress(at, *tile);
    }
    const int row = static_cast<int>(at / columns);
    const int column = static_cast<int>(at % columns);
    tile->setGeometry(column * (width + spacing), row * stride, width, height);
    tile->show();
  }
}

void TileGrid::dropAll() {
  for (auto& [at, tile] : made_) delete tile;
  made_.clear();
}

}  // namespace QovVovividir
