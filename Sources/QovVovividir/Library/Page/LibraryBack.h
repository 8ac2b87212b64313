#pragma once

#include <memory>
#include <string>

#include "QovVovividir/Kit/Controls/QovButton.h"

namespace QovVovividir {

class LibraryState;

// The button that leaves an item opened inside a tab for the tab's list: the title after a
// left arrow, "library.back". Main queue only.
class LibraryBack final : public QovButton {
 public:
  LibraryBack(std::shared_ptr<LibraryState> state, const std::string& title,
              QWidget* parent = nullptr);
};

}  // namespace QovVovividir
