#pragma once

#include <QAbstractButton>
#include <QString>

#include <functional>
#include <string>

namespace QovVovividir {

// One answer of a setup question: a symbol, a title and a detail that wraps, on a rounded panel
// at least 150 high, bordered in the selection colour while it is the saved answer. The whole
// card is one button: it takes the focus from Tab and Space picks it, like a click. The question
// decides the words, which card is selected and what picking it does.
class ChoiceCard final : public QAbstractButton {
 public:
  struct Inputs {
    std::string symbol{};
    QString title{};
    QString detail{};
    QString identifier{};
    std::function<void()> action{};
  };

  explicit ChoiceCard(Inputs inputs, QWidget* parent = nullptr);

  bool selected() const { return selected_; }
  void setSelected(bool selected);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& point) const override;

 private:
  bool selected_ = false;
};

}  // namespace QovVovividir
