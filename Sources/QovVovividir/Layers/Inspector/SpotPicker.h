#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include <QRectF>
#include <QWidget>

#include "SceneCore/Scene/Editing/Spot.h"

namespace QovVovividir {

class SpotCell;

// The three-by-three grid of small screens with which the operator puts a layer in one of nine
// places of the picture. It only reports the chosen spot (`place`); the caller moves the layer
// and gives the new `active` back. The grid is drawn by the picker itself in floating
// coordinates (cells 52 × 29.25, 4 apart, 164 × 95.75 in all); each cell is also a focusable
// child for keys and assistive technologies, named identifier + "." + the spot's raw value.
class SpotPicker final : public QWidget {
 public:
  SpotPicker(std::optional<SceneCore::Spot> active, const std::string& identifier,
             std::function<void(SceneCore::Spot)> place, QWidget* parent = nullptr);

  // The spot the layer now occupies, or none when its box matches none of the nine.
  void setActive(std::optional<SceneCore::Spot> active);
  std::optional<SceneCore::Spot> active() const { return active_; }

  QSize sizeHint() const override;

  // The place of the cell of the spot at `index` of the nine, in the picker's coordinates.
  static QRectF cellFrame(std::size_t index);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class SpotCell;
  void press(SceneCore::Spot spot);

  std::optional<SceneCore::Spot> active_;
  std::function<void(SceneCore::Spot)> place_;
  std::array<SpotCell*, 9> cells_{};
};

}  // namespace QovVovividir
