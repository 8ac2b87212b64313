#pragma once

#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

class QScrollArea;

namespace QovVovividir {

class ChooseCard;

// The choose page's cards in as many columns of 236 to 260 points as the width holds, 12 apart
// each way, each at the top of its cell, and after them one last tile, as tall as it asks. A
// card is made only once its row comes within one viewport height of what the scroll area
// shows, so a list of hundreds of services reads the stills of the few on screen; the cards
// made stay. Every card is as tall as any other at a width, so the first, made at once, places
// all the rows. The scroll area outlives the grid; while the grid is not inside it, the whole
// grid is on view. Main queue only.
class CardGrid final : public QWidget {
 public:
  static constexpr int narrowest = 236;
  static constexpr int widest = 260;
  static constexpr int gap = 12;

  struct Columns {
    int count;
    int width;

    bool operator==(const Columns&) const = default;
  };
  // As many columns of `narrowest` as fit `gap` apart, each then widened to share the width
  // but never past `widest`; at least one, as narrow as the width when even one does not fit.
  static Columns gridColumns(int width);

  // Makes the card at a place; the grid takes it as its child.
  using Make = std::function<ChooseCard*(std::size_t at)>;

  // Takes the tile as its child.
  CardGrid(QScrollArea& scroll, std::size_t count, Make make, QWidget* last,
           QWidget* parent = nullptr);

  std::size_t count() const { return cards_.size(); }
  // The card at that place, none while its row has not come near the view.
  ChooseCard* card(std::size_t at) const { return cards_[at]; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int cardHeight(int columnWidth) const;
  int lastHeight(int columnWidth) const;
  // Makes the cards near the view and puts every made card and the tile in its place.
  void place();

  QScrollArea& scroll_;
  // Compared with, never called through: the area may be part way through its end when its
  // viewport's last events come by.
  const QWidget* const viewport_;
  const Make make_;
  std::vector<ChooseCard*> cards_;
  QWidget* last_;
};

}  // namespace QovVovividir
