#pragma once

#include <optional>
#include <vector>

#include <QSize>
#include <QString>
#include <QWidget>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "SceneCore/Scene/Editing/Guide.h"
#include "StreamBase/PixelRect.h"
#include "Studio/Layers/PlacingLayers.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

// Lies exactly over a picture of a stack of layers and lets the operator place, resize and crop
// them with the pointer: it draws the selected layer's box with eight handles (red, amber while
// cropping), the box's distances to the canvas edges while a drag runs, and the snapping
// guides of that drag; it hands every press, drag and release to the stack, which decides what
// they hit and do, and takes the crop keys. It keeps only whether a gesture is under way.
//
// The stack is `target`, or the rig's layer actions when there is none; the host keeps the
// overlay's geometry on the picture, whose shape is the program canvas's. The rig and the
// target outlive the overlay.
class PlacementOverlay final : public QWidget {
 public:
  PlacementOverlay(Studio::Rig& rig, QSize size, Studio::PlacingLayers* target,
                   const QString& identifier, QWidget* parent = nullptr);
  // A gesture still under way is ended, so the stack is not left mid-drag.
  ~PlacementOverlay() override;
  PlacementOverlay(const PlacementOverlay&) = delete;
  PlacementOverlay& operator=(const PlacementOverlay&) = delete;

  // Whether a gesture has begun here and not yet been released.
  bool pressed() const { return pressed_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // What the drawing shows of the stack.
  struct Shown {
    std::optional<StreamBase::PixelRect> box;
    std::vector<SceneCore::Guide> guides;
    bool dragging = false;
    bool cropping = false;

    bool operator==(const Shown&) const = default;
  };

  Studio::PlacingLayers& target() const { return target_ ? *target_ : rig_.layers(); }
  // Reads the stack into `reading_`; `present` redraws only when that differs from what shows.
  void read();
  void present();
  void placeBox();
  // The start of a gesture: the press, then the first drag to the same point.
  void begin(const QMouseEvent& event);

  Studio::Rig& rig_;
  Studio::PlacingLayers* const target_;
  QWidget* box_;
  bool pressed_ = false;
  Shown reading_;
  Shown shown_;
  Observations observations_;
};

}  // namespace QovVovividir
