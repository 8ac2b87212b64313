#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

#include "SceneCore/Scene/Editing/Field.h"
#include "SceneCore/Scene/Editing/Spot.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/PixelRect.h"
#include "Studio/Layers/LayerItem.h"
#include "Studio/Layers/PlacingLayers.h"

class QLabel;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class BoxNumbers;
class QovButton;
class SpotPicker;
class SwitchToggle;

// What the place section of a layer's inspector holds: the box's four numbers, the nine spots,
// the full-screen and third-wide presets, the fit buttons, the see-through switch of an NDI
// picture, the crop controls and the reset. Everything it shows comes from its target, read
// into a `Reading`; every button is one operation of the target on the layer it is shown for.
// The numbers load when the layer changes, when its box changes and after each commit, so a
// number typed without Return stays until then. Main queue only; `target` outlives the section.
class PlaceSection final : public QWidget {
 public:
  // What the section shows of a layer.
  struct Reading {
    std::optional<Studio::PlacingLayers::Placement> placement;
    std::optional<SceneCore::Spot> spot;
    // The layer shows an NDI input.
    bool ndi = false;
    bool seesThrough = false;
    bool canCrop = false;
    // The layer is the one in crop mode.
    bool cropping = false;

    bool operator==(const Reading&) const = default;
  };
  static Reading read(const Studio::Rig& rig, const Studio::PlacingLayers& target,
                      const Studio::LayerItem& item);

  PlaceSection(Studio::PlacingLayers& target, const StreamBase::LayerID& layer,
               QWidget* parent = nullptr);

  // Another layer: its numbers load at the next `show` whatever its box.
  void setLayer(const StreamBase::LayerID& layer);
  void present(const Reading& reading);

  // Return in a number field: the text sent when it is a whole number other than the value
  // shown, then the numbers loaded.
  void commit(SceneCore::Field field, const QString& text);

  BoxNumbers* numbers() const { return numbers_; }

 private:
  void loadNumbers();

  Studio::PlacingLayers& target_;
  StreamBase::LayerID layer_;
  // The box the numbers were last loaded from; none: load at the next `present`.
  std::optional<StreamBase::PixelRect> loaded_;
  BoxNumbers* numbers_;
  SpotPicker* spots_ = nullptr;
  std::array<QovButton*, 3> fits_{};
  QWidget* seeThrough_ = nullptr;
  SwitchToggle* seeThroughSwitch_ = nullptr;
  QWidget* cropping_ = nullptr;
  QovButton* crop_ = nullptr;
};

}  // namespace QovVovividir
