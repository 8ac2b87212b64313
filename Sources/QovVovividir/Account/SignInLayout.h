#pragma once

#include <QWidget>

class QVBoxLayout;

namespace QovVovividir {

// The page of every face of the sign-in gate: what the product brings, and beside it the card
// column, headed by the app's mark, its name and the maker's word mark, under which the card's
// rows stand 12 pt apart.
class SignInLayout : public QWidget {
 public:
  // Takes the card, whose rows become rows of the card column.
  explicit SignInLayout(QWidget* card, QWidget* parent = nullptr);

  QWidget* card() const { return card_; }

 private:
  QWidget* card_;
};

// Removes and deletes every item of the layout (rows of a card about to be built again).
void clearRows(QVBoxLayout& rows);

}  // namespace QovVovividir
