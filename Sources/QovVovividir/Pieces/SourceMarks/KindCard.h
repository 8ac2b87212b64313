#pragma once

#include <QAbstractButton>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "QovVovividir/Pieces/SourceMarks/SourceMark.h"

namespace QovVovividir {

// One choice of a grid of kinds (a kind of source, a graphic, a type of scene): its picture or
// mark at the top left, a badge at the top right, the title and two lines of explanation on the
// layer-row card. The whole rounded card is one button; the screen decides the words, which
// card is selected and what a click does.
class KindCard : public QAbstractButton {
 public:
  struct Inputs {
    // Drawn when there is neither art nor mark.
    std::string symbol{};
    // Drawn when there is no art.
    std::optional<SourceMark> mark{};
    // A scene type whose illustration is drawn; the card is then at least 100 high.
    std::optional<std::string> art{};
    QString title{};
    QString detail{};
    std::optional<QString> badge{};
    bool selected = false;
    QString identifier{};
    std::function<void()> action{};
  };

  explicit KindCard(Inputs inputs, QWidget* parent = nullptr);

  bool selected() const { return selected_; }
  void setSelected(bool selected);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& point) const override;

 private:
  bool selected_;
};

}  // namespace QovVovividir
