#pragma once

#include <functional>
#include <memory>

#include "QovVovividir/Live/SheetDialog.h"

class QDialog;
class QWidget;

namespace Studio {
class CountdownShelf;
class Rig;
}  // namespace Studio

namespace QovVovividir {

// The sheet "Choose the countdown's look" over `parent`, given the studio and the church's
// designs; every way out of it calls `close`. The caller opens it. The This Sunday screens
// bring the real chooser; until they do, this makes a `CountdownPickerStandIn`.
QDialog* makeCountdownPicker(Studio::Rig& rig, std::shared_ptr<Studio::CountdownShelf> shelf,
                             std::function<void()> close, QWidget* parent);

// Stands in for the countdown design chooser: its title, a line saying it is not built, and
// "Cancel". Main queue only.
class CountdownPickerStandIn final : public SheetDialog {
 public:
  CountdownPickerStandIn(std::shared_ptr<Studio::CountdownShelf> shelf, Close close,
                         QWidget* parent);

  const std::shared_ptr<Studio::CountdownShelf>& shelf() const { return shelf_; }

  static constexpr const char* title = "Choose the countdown's look";
  static constexpr const char* line = "Choosing a design here is not built yet.";

 private:
  const std::shared_ptr<Studio::CountdownShelf> shelf_;
};

}  // namespace QovVovividir
