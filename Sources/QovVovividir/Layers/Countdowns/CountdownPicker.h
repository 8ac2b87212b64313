#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Kit/Sheets/SheetDialog.h"
#include "QovVovividir/Layers/Countdowns/CountdownDesignPreviews.h"
#include "Studio/Library/CountdownShelf.h"

class QDialog;
class QLabel;
class QScrollArea;
class QWidget;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class CountdownLookBox;
class CountdownLookCard;
class CountdownLookGrid;

// The sheet "Choose the countdown's look" over `parent`, given the studio and the church's
// designs; every way out of it calls `close`. The caller opens it.
QDialog* makeCountdownPicker(Studio::Rig& rig, std::shared_ptr<Studio::CountdownShelf> shelf,
                             std::function<void()> close, QWidget* parent);

// The sheet in which the operator picks the look of every part's countdown: "Plain" or one of
// the church's designs on the shelf, each a card with its picture, in a scrolling grid of three
// columns, with a note under it while the shelf offers no design. Each time it is shown it
// takes the look the parts' countdown has now (a design the shelf does not offer leaves every
// card unchosen and is kept) and brings the shelf up to date; cards follow the shelf as it
// changes. A click on a card only chooses it; "Use this look" gives every countdown part the
// chosen look and closes, "Cancel" and Escape close without writing, and Return presses
// nothing. 760 × 560 pt, window-modal. Main queue only; the rig and the shelf outlive it.
class CountdownPicker final : public SheetDialog {
 public:
  static constexpr int width = 760;
  static constexpr int height = 560;
  static constexpr const char* title = "Choose the countdown's look";
  static constexpr const char* noDesigns =
      "Your church's countdown designs appear here once there is internet.";

  CountdownPicker(Studio::Rig& rig, std::shared_ptr<Studio::CountdownShelf> shelf, Close close,
                  QWidget* parent = nullptr);
  ~CountdownPicker() override;

  const std::shared_ptr<Studio::CountdownShelf>& shelf() const { return shelf_; }
  // The chosen design's id; none is Plain.
  const std::optional<std::string>& chosen() const { return chosen_; }
  // Plain first, then one card for each of the shelf's choices, in its order.
  const std::vector<CountdownLookCard*>& cards() const { return cards_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // Cards hidden with the sheet come into view again when it is shown again.
  void hideEvent(QHideEvent* event) override;

 private:
  CountdownLookCard* card(std::optional<std::string> id, const QString& name,
                          CountdownLookBox* picture);
  void present();
  void choose(std::optional<std::string> id);
  void markChosen();
  bool inView(const QWidget& card) const;

  Studio::Rig& rig_;
  const std::shared_ptr<Studio::CountdownShelf> shelf_;
  std::optional<std::string> chosen_;
  std::vector<Studio::CountdownShelf::Choice> choices_;
  std::optional<std::vector<Studio::CountdownShelf::Choice>> shownChoices_;
  std::vector<CountdownLookCard*> cards_;
  CountdownLookGrid* grid_;
  QScrollArea* scroll_;
  QLabel* note_;
  CountdownDesignPreviews previews_;
  Observations observations_;
};

}  // namespace QovVovividir
