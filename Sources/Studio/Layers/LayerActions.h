#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Observe/Observable.h"
#include "SceneCore/Scene/Model/SceneTransition.h"
#include "StreamBase/Crop.h"
#include "StreamBase/PixelSize.h"
#include "Studio/Layers/LayerListing.h"
#include "Studio/Layers/StackPlacing.h"

namespace Studio {

// Acts on the layers of the scene the live window's layer list shows, the scene on Live or the
// scene in Next: shows and hides, locks, removes, moves, duplicates and renames them, places
// them, edits the scene's lower third and message, puts single layers on air, and runs the crop
// edit of the Next scene. The placement canvas works only on the scene in Next, while the list
// shows that very scene.
//
// It keeps nothing of the show but which list is asked for. Every change is a program operation
// handed to the studio's send, whose refusal it drops (the send has shown it); the edits that
// change the order or the contents of the listed scene put it in Next first, and are not sent
// when that is refused.
//
// Main queue only. `controller` and `engine` outlive the object.
class LayerActions final : public StackPlacing {
 public:
  LayerActions(StreamEngine::ProgramController& controller, StreamEngine::StreamEngine& engine,
               Send send, Say say);

  // --- The list ------------------------------------------------------------------------------
  // Whether the list asks for the Next scene rather than the Live one; false when made.
  bool listsNext() const { return listsNext_.get(); }
  [[nodiscard]] Platform::Observation observeListsNext(std::function<void(const bool&)> observer) {
    return listsNext_.observe(std::move(observer));
  }
  void showList(bool next) { listsNext_.set(next); }
  LayerListing listing() const;
  // The scene the placement canvas edits: the scene in Next, while the list shows that scene.
  std::optional<StreamBase::SceneID> placesOnNext() const;

  // --- PlacingLayers, where the listed scene differs from any other stack ------------------------
  using StackPlacing::reorder;
  // On a Live list the eye acts on the scene Live shows; on a Next list on the Next scene.
  void eye(const StreamBase::LayerID& layer, bool seen) override;
  void remove(const StreamBase::LayerID& layer) override;
  void reorder(const StreamBase::LayerID& layer, const SceneCore::Reorder& move) override;
  bool canPlace() const override { return placesOnNext().has_value(); }
  std::string placeTitle() const override { return "PLACE ON NEXT"; }
  // The seen layers of the Next scene as it would be taken, its Holding slide layer left out.
  std::vector<EditedBox> editedBoxes() const override;

  // --- On air --------------------------------------------------------------------------------
  // The listed scene's Holding slide layer holds the program; any other layer goes on air alone.
  void showNow(const StreamBase::LayerID& layer, const SceneCore::SceneTransition& style);
  void queue(const StreamBase::LayerID& layer);
  void clear(const StreamBase::LayerID& layer);
  // Shows only that part of the layer's source; none: the whole source.
  void showPart(const std::optional<StreamBase::Crop>& crop, const StreamBase::LayerID& layer);

  // --- Questions -------------------------------------------------------------------------------
  // The crop of the first top-level layer of that id in the show's scenes; none when uncropped.
  std::optional<StreamBase::Crop> crop(const StreamBase::LayerID& layer) const;
  // The part of the source, as fractions of it, that can be seen on the canvas: the layer's
  // drawn picture cut to its box and to the canvas. None when nothing of it is seen.
  std::optional<StreamBase::PixelRect> seenPart(const StreamBase::LayerID& layer,
                                                const StreamBase::PixelSize& source) const;

 protected:
  std::optional<SceneCore::StackID> editedStack() const override;
  std::optional<SceneCore::StackID> placingStack() const override;

 private:
  // The first top-level layer of that id in the show's scenes.
  const SceneCore::Layer* anyLayer(const StreamBase::LayerID& layer) const;
  // Puts the listed scene in Next unless it is there; false when that was refused.
  bool putSceneInNext();

  Platform::Observable<bool> listsNext_{false};
};

}  // namespace Studio
