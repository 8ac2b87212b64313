#pragma once

#include "QovVovividir/Kit/Text/FilledLabel.h"

namespace QovVovividir {

// A keyboard key in the keyboard hints: its name in the label font on a `Theme::hover` key of
// corner radius 4, 6 pt beside the name, at least an 18 pt square (a longer name grows wider).
class KeyCap : public FilledLabel {
 public:
  explicit KeyCap(const QString& text, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
