#pragma once

#include <QAbstractButton>

#include <functional>

#include "Studio/Holding/WordColour.h"

namespace QovVovividir {

// One of the word colours as a round button 20 by 20: filled with the colour, ringed inside its
// edge 2 pt in the selection colour when it is the words' colour, 1 pt hairline otherwise. Its
// tooltip and spoken name are the colour's name; a click runs `choose` and changes nothing of
// its own.
class WordColourSwatch final : public QAbstractButton {
 public:
  WordColourSwatch(Studio::WordColour colour, std::function<void()> choose,
                   QWidget* parent = nullptr);

  Studio::WordColour colour() const { return colour_; }
  void setCurrent(bool current);
  bool isCurrent() const { return current_; }

  QSize sizeHint() const override { return {20, 20}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  const Studio::WordColour colour_;
  bool current_ = false;
};

}  // namespace QovVovividir
