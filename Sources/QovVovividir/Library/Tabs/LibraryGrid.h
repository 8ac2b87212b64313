#pragma once

#include <QWidget>

#include <cstddef>

#include "QovVovividir/Library/Tabs/LibraryColumns.h"

namespace QovVovividir {

// A tab's card grid, made once it is first shown inside the page's scroll area (a tab's body is
// made before the page takes it), so that only the cards scrolled into view are made. Outside
// a scroll area it stays empty. Named "library.grid". Main queue only.
class LibraryGrid final : public QWidget {
 public:
  LibraryGrid(std::size_t count, LibraryColumns::Make make, QWidget* parent = nullptr);

  // None until first shown in a scroll area.
  LibraryColumns* columns() const { return columns_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const std::size_t count_;
  LibraryColumns::Make make_;
  LibraryColumns* columns_ = nullptr;
};

}  // namespace QovVovividir
