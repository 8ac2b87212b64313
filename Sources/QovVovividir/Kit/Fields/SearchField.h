#pragma once

#include <string_view>

#include "QovVovividir/Kit/Look/Chrome.h"

class QAbstractButton;

namespace QovVovividir {

// The search box of the library views: a capsule 36 high with a magnifying glass, the field
// (identifier `id`) and, only while the text is not empty, a clear button (`id` + ".clear")
// that empties it. The owner reads and writes the text through `field()`.
class SearchField : public Chrome {
 public:
  SearchField(std::string_view prompt, std::string_view id, QWidget* parent = nullptr);

  QAbstractButton* clearButton() const { return clear_; }

 private:
  SearchField(std::string_view prompt, std::string_view id, QAbstractButton* clear,
              QWidget* parent);

  QAbstractButton* clear_;
};

}  // namespace QovVovividir
