#pragma once

#include <QLabel>

#include <string_view>

namespace QovVovividir {

// The place of a screen that cannot open yet: one centred line, "<what> opens once you are
// signed in to Brevane.".
class NotOpen final : public QLabel {
 public:
  explicit NotOpen(std::string_view what, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
