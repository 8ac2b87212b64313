#pragma once

#include <string>

namespace QovVovividir {

class QovButton;

// The label of the library's buttons: a symbol before the words, which stay the button's text
// and so what accessibility reads.
struct IconLabel {
  std::string text;
  // A system symbol's name.
  std::string symbol;

  void applyTo(QovButton& button) const;
};

}  // namespace QovVovividir
