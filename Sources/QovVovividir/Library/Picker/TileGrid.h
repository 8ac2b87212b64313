#pragma once

#include <QScrollArea>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace QovVovividir {

class LibraryTile;

// A scrolling grid of library tiles, four flexible columns 12 pt apart and rows 12 pt apart,
// that makes only the tiles of the rows in view (and one row either side) and lets the others
// go, so a shelf of thousands fetches only the previews on screen. Items are keyed: the same
// keys again keep the tiles made and dress them anew. Main queue only.
class TileGrid final : public QScrollArea {
 public:
  struct Items {
    // Makes the tile of the item at that place; the grid owns it.
    std::function<LibraryTile*(std::size_t, QWidget*)> make;
    // Sets what changes of a tile that stays (its selection, its corner).
    std::function<void(std::size_t, LibraryTile&)> dress;
  };

  static constexpr int columns = 4;
  static constexpr int spacing = 12;

  explicit TileGrid(QWidget* parent = nullptr);

  void setItems(std::vector<std::string> keys, Items items);

  // The tiles made now, by their place.
  const std::map<std::size_t, LibraryTile*>& made() const { return made_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int columnWidth() const;
  int rowHeight() const;
  void place();
  void dropAll();

  std::vector<std::string> keys_;
  Items items_;
  std::map<std::size_t, LibraryTile*> made_;
  QWidget* content_;
};

}  // namespace QovVovividir
