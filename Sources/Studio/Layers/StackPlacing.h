#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SceneCore/Program/CoreState.h"
#include "SceneCore/Scene/Editing/SceneOperation.h"
#include "SceneCore/Scene/Model/StackID.h"
#include "StreamEngine/Engine/StreamEngine.h"
#include "StreamEngine/Program/ProgramController.h"
#include "Studio/Base/Send.h"
#include "Studio/Layers/PlacingLayers.h"

namespace Studio {

// What the two conformers of `PlacingLayers` share: both read the program controller's state
// afresh at every call and send every change through the studio's send, on the stack they
// name. They differ in which stack that is: `editedStack` takes the layer edits, and
// `placingStack` the pointer and the crop edit; none while there is no such stack, and then
// changes do nothing and questions answer empty.
//
// Main queue only. `controller` and `engine` outlive the object.
class StackPlacing : public PlacingLayers {
 public:
  std::optional<StreamBase::LayerID> selected() const override;
  void select(const std::optional<StreamBase::LayerID>& layer) override;
  void lock(const StreamBase::LayerID& layer, bool locked) override;
  void remove(const StreamBase::LayerID& layer) override;
  void reorder(const StreamBase::LayerID& layer, const SceneCore::Reorder& move) override;
  void move(const StreamBase::LayerID& layer, std::int64_t slot,
            const std::vector<StreamBase::LayerID>& order) override;
  void duplicate(const StreamBase::LayerID& layer) override;
  void rename(const StreamBase::LayerID& layer, const std::string& name) override;

  std::optional<Placement> placement(const StreamBase::LayerID& layer) const override;
  void set(SceneCore::Field field, std::int64_t pixels, const StreamBase::LayerID& layer) override;
  void place(SceneCore::Spot spot, const StreamBase::LayerID& layer) override;
  void setFit(StreamBase::Fit fit, const StreamBase::LayerID& layer) override;
  bool seesThroughBlack(const StreamBase::LayerID& layer) const override;
  void setSeeThroughBlack(bool on, const StreamBase::LayerID& layer) override;
  void resetPlace(const StreamBase::LayerID& layer) override;

  // The graphics of the edited stack's scene; none for the Holding slide.
  std::optional<SceneCore::LowerThird> lowerThird() const override;
  std::optional<SceneCore::Message> message() const override;
  void setLowerThird(const std::string& name, const std::string& title) override;
  void setMessage(const std::string& heading, const std::string& line) override;
  StreamBase::CanvasSize canvasSize() const override;
  std::optional<SceneCore::GraphicContents> graphicContents() const override;
  void changeGraphics(const GraphicsChange& change) override;

  std::vector<SceneCore::Guide> guides() const override;
  bool dragging() const override;
  // Goes to the controller directly: a refused press shows nothing.
  void press(const SceneCore::ViewPoint& point, const SceneCore::ViewMapping& view,
             const SceneCore::Modifiers& modifiers) override;
  void drag(const SceneCore::ViewPoint& point, const SceneCore::Modifiers& modifiers) override;
  void release() override;

  std::optional<StreamBase::LayerID> cropping() const override;
  bool canCrop(const StreamBase::LayerID& layer) const override;
  void startCrop(const StreamBase::LayerID& layer) override;
  void endCrop() override;

  // The Reorder that moves the layer into that slot of the shown order (slot 0 before the
  // first row): none when the layer is not in the order, the slot lies outside it, or the
  // layer would stay where it is.
  static std::optional<SceneCore::Reorder> reorder(const StreamBase::LayerID& layer,
                                                   std::int64_t slot,
                                                   const std::vector<StreamBase::LayerID>& order);

 protected:
  StackPlacing(StreamEngine::ProgramController& controller, StreamEngine::StreamEngine& engine,
               Send send, Say say);

  virtual std::optional<SceneCore::StackID> editedStack() const = 0;
  virtual std::optional<SceneCore::StackID> placingStack() const = 0;

  const SceneCore::CoreState& state() const { return controller_.state(); }
  // The scene of the edited stack; null for the Holding slide and a scene that is gone.
  const SceneCore::Scene* editedScene() const;
  // The top-level layer of that id in the stack.
  std::optional<SceneCore::Layer> layerIn(const std::optional<SceneCore::StackID>& stack,
                                          const StreamBase::LayerID& layer) const;
  // Sends the scene operation made for the edited stack; nothing without one.
  void sendOnEdited(
      const std::function<SceneCore::SceneOperation(const SceneCore::StackID&)>& edit);

  StreamEngine::ProgramController& controller_;
  StreamEngine::StreamEngine& engine_;
  const Send send_;
  const Say say_;
};

}  // namespace Studio
