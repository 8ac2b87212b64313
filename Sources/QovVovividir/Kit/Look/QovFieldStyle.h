#pragma once

#include <QLineEdit>

#include <string_view>

#include "QovVovividir/Kit/Look/Chrome.h"

namespace QovVovividir {

// The look of every text and password field: the field in a plain box of regular (36) or
// compact (30) height, with no symbol and nothing after it.
struct QovFieldStyle {
  bool compact = false;

  // Frames an existing text or password field; the box takes it and is what goes in a layout.
  Chrome* frame(QLineEdit* field, QWidget* parent = nullptr) const;
};

// A new field in that style: its placeholder, whether it hides what is typed
// (`QLineEdit::Password`) and its identifier.
class QovField : public Chrome {
 public:
  QovField(std::string_view placeholder, std::string_view identifier,
           QLineEdit::EchoMode echo = QLineEdit::Normal, QovFieldStyle style = {},
           QWidget* parent = nullptr);
};

}  // namespace QovVovividir
