#pragma once

#include "QovVovividir/Kit/Controls/HoverButton.h"
#include "Studio/Session/SavedDestination.h"

namespace QovVovividir {

// One platform to choose in the destination sheet: the platform's mark, its name and what its
// server needs, centred on the row card, selected while it is the chosen platform. The whole
// rounded card answers clicks; assistive technology reads "Chosen" as the chosen tile's value.
class PlatformTile final : public HoverButton {
 public:
  explicit PlatformTile(Studio::SavedDestination::Kind kind, QWidget* parent = nullptr);

  Studio::SavedDestination::Kind kind() const { return kind_; }
  bool isChosen() const { return chosen_; }
  void setChosen(bool chosen);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  const Studio::SavedDestination::Kind kind_;
  bool chosen_ = false;
};

}  // namespace QovVovividir
