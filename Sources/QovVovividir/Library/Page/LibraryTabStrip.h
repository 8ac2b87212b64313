#pragma once

#include <QWidget>

#include <memory>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Page/LibraryState.h"

namespace QovVovividir {

// The Library page's five tabs side by side on a rounded control background, as wide as they
// are. Each ("library.tab." + its word) shows its tab through the page's state, so pressing the
// tab already chosen closes the item open on it. Main queue only.
class LibraryTabStrip final : public QWidget {
 public:
  LibraryTabStrip(Platform::MainQueue& main, std::shared_ptr<LibraryState> state,
                  QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const std::shared_ptr<LibraryState> state_;
  LibraryState::Tab chosen_ = LibraryState::Tab::packs;
  Observations observations_;
};

}  // namespace QovVovividir
