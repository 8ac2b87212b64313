#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SceneCore/Scene/Editing/Field.h"
#include "SceneCore/Scene/Editing/Guide.h"
#include "SceneCore/Scene/Editing/Reorder.h"
#include "SceneCore/Scene/Editing/Spot.h"
#include "SceneCore/Scene/Model/Countdown.h"
#include "SceneCore/Scene/Model/CountdownEnd.h"
#include "SceneCore/Scene/Model/GraphicContents.h"
#include "SceneCore/Scene/Model/LowerThird.h"
#include "SceneCore/Scene/Model/Message.h"
#include "SceneCore/Scene/Pointer/Modifiers.h"
#include "SceneCore/Scene/Pointer/ViewMapping.h"
#include "SceneCore/Scene/Pointer/ViewPoint.h"
#include "SceneCore/Scene/Model/Layer.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Fit.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/PixelRect.h"

namespace Studio {

// The one interface through which the layer controls, the layer inspector and the placement
// canvas act on a stack of layers without knowing whose it is: the scene the live window lists
// (`LayerActions`) or the stack a scene editor edits (`StackEditor`). The stack is front first.
//
// Main queue only. Operations that change the stack answer nothing: a conformer sends the change
// as a scene operation through the studio's send, which shows a refusal as the one-line message.
class PlacingLayers {
 public:
  // Where a layer sits on the canvas in canvas pixels, and how its picture fits that box.
  struct Placement {
    StreamBase::PixelRect box;
    StreamBase::Fit fit;

    bool operator==(const Placement&) const = default;
  };
  // A layer the canvas draws a frame and handles for.
  struct EditedBox {
    StreamBase::LayerID id;
    StreamBase::PixelRect box;

    bool operator==(const EditedBox&) const = default;
  };
  using GraphicsChange = std::function<void(SceneCore::GraphicContents&)>;

  virtual ~PlacingLayers() = default;

  // --- The layers ------------------------------------------------------------------------------
  // The stack's primary selected layer (the last one selected).
  virtual std::optional<StreamBase::LayerID> selected() const = 0;
  // Selects only that layer; none clears the selection.
  virtual void select(const std::optional<StreamBase::LayerID>& layer) = 0;
  virtual void eye(const StreamBase::LayerID& layer, bool seen) = 0;
  virtual void lock(const StreamBase::LayerID& layer, bool locked) = 0;
  virtual void remove(const StreamBase::LayerID& layer) = 0;
  virtual void reorder(const StreamBase::LayerID& layer, const SceneCore::Reorder& move) = 0;
  // Moves the layer into that slot of the rows the caller shows (0 before the first row, n
  // after the n-th); nothing when that leaves the order as it is.
  virtual void move(const StreamBase::LayerID& layer, std::int64_t slot,
                    const std::vector<StreamBase::LayerID>& order) = 0;
  // A copy under a fresh identity.
  virtual void duplicate(const StreamBase::LayerID& layer) = 0;
  virtual void rename(const StreamBase::LayerID& layer, const std::string& name) = 0;

  // --- Placing -------------------------------------------------------------------------------
  // None when the layer is not in the stack.
  virtual std::optional<Placement> placement(const StreamBase::LayerID& layer) const = 0;
  // Types one value of the layer's box, in canvas pixels.
  virtual void set(SceneCore::Field field, std::int64_t pixels,
                   const StreamBase::LayerID& layer) = 0;
  virtual void place(SceneCore::Spot spot, const StreamBase::LayerID& layer) = 0;
  virtual void setFit(StreamBase::Fit fit, const StreamBase::LayerID& layer) = 0;
  // False when the layer is unknown or the setting unset.
  virtual bool seesThroughBlack(const StreamBase::LayerID& layer) const = 0;
  virtual void setSeeThroughBlack(bool on, const StreamBase::LayerID& layer) = 0;
  // Back to the layer's default place.
  virtual void resetPlace(const StreamBase::LayerID& layer) = 0;

  // --- The stack's scene graphics --------------------------------------------------------------
  virtual std::optional<SceneCore::LowerThird> lowerThird() const = 0;
  virtual std::optional<SceneCore::Message> message() const = 0;
  // Keep the design of the one they replace; one is made when there was none.
  virtual void setLowerThird(const std::string& name, const std::string& title) = 0;
  virtual void setMessage(const std::string& heading, const std::string& line) = 0;
  virtual StreamBase::CanvasSize canvasSize() const = 0;
  // None when the stack has no scene graphics.
  virtual std::optional<SceneCore::GraphicContents> graphicContents() const = 0;
  // Applies the change to the current graphics and stores the result as one change.
  virtual void changeGraphics(const GraphicsChange& change) = 0;

  // --- The placement canvas ------------------------------------------------------------------
  // Whether the canvas may edit this stack now.
  virtual bool canPlace() const = 0;
  virtual std::string placeTitle() const = 0;
  virtual std::vector<EditedBox> editedBoxes() const = 0;
  // The snapping guides of the gesture in progress; empty when none.
  virtual std::vector<SceneCore::Guide> guides() const = 0;
  // A gesture is in progress and has begun to drag.
  virtual bool dragging() const = 0;
  virtual void press(const SceneCore::ViewPoint& point, const SceneCore::ViewMapping& view,
                     const SceneCore::Modifiers& modifiers) = 0;
  virtual void drag(const SceneCore::ViewPoint& point, const SceneCore::Modifiers& modifiers) = 0;
  virtual void release() = 0;

  // --- Cropping (a stack that does not crop keeps these) ------------------------------------------
  // The layer of this stack whose crop is being edited.
  virtual std::optional<StreamBase::LayerID> cropping() const { return std::nullopt; }
  virtual bool canCrop(const StreamBase::LayerID& layer) const {
    (void)layer;
    return false;
  }
  // Starts crop editing at the pixel size of the layer's source.
  virtual void startCrop(const StreamBase::LayerID& layer) { (void)layer; }
  virtual void endCrop() {}

  // --- Shared by every stack ------------------------------------------------------------------
  // The corner, edge or centre spot the layer's box stands at; none for a layer not in the stack,
  // one filling the canvas, or one at none of the nine.
  std::optional<SceneCore::Spot> spot(const StreamBase::LayerID& layer) const;
  std::optional<SceneCore::Countdown> countdown() const;
  // Sets when the countdown ends, keeping its design and backdrop (none for a new one).
  void setCountdown(const SceneCore::CountdownEnd& ends);

  // The boxes the canvas edits among those layers: the seen ones, the Holding slide layer left
  // out, in their order, in canvas pixels.
  static std::vector<EditedBox> seenBoxes(const StreamBase::SharedList<SceneCore::Layer>& layers,
                                          const StreamBase::CanvasSize& canvas);
};

}  // namespace Studio
