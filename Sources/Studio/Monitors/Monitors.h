#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "RenderKit/Rendering/Renderer.h"
#include "StreamBase/DrawSource.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/RenderPlan.h"
#include "StreamBase/RenderTarget.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"
#include "StreamEngine/Engine/StreamEngine.h"
#include "StreamEngine/Program/ProgramController.h"

namespace Studio {

// The pictures of the program the views show, without their touching the engine: the frames of
// a render target (the Live and Next monitors), still previews of scenes shared by every view
// that shows the same scene, and one-off pictures of a single layer or a single source.
//
// A scene's still is drawn by the engine's renderer from the plan last handed to it, so it is
// handed a new plan only when the scene's plan changed: the studio calls `refreshStills` after
// every operation performed, and the render thread redraws only the scenes that changed.
// Pictures are drawn off the render path from what the renderer already holds.
//
// Main queue only. Frame sinks and picture completions are called on the renderer's threads.
// `engine` and `controller` outlive the object.
class Monitors {
 public:
  using Sink = StreamEngine::StreamEngine::Sink;
  using PictureDone = RenderKit::Renderer::ContentDone;
  // A scene with a still preview: how many views show it and the plan it was last shown with.
  struct Still {
    std::int64_t users = 0;
    StreamBase::RenderPlan plan;

    bool operator==(const Still&) const = default;
  };

  Monitors(StreamEngine::StreamEngine& engine, const StreamEngine::ProgramController& controller);

  // --- Frames of a target ----------------------------------------------------------------
  // The monitor's number; `sink` receives every frame of the target until it is detached.
  int attach(const StreamBase::RenderTarget& target, Sink sink);
  void detach(int monitor);

  // --- Scene stills ------------------------------------------------------------------------
  // Shows the scene as a still preview and attaches the sink to it; the monitor's number. A view
  // that goes away hands the number back to `forgetStill`.
  int still(const StreamBase::SceneID& scene, Sink sink);
  // Detaches that monitor; the preview goes from the engine with its last user, and also when
  // the scene had no users, so that nothing is left drawn for nobody.
  void forgetStill(const StreamBase::SceneID& scene, int monitor);
  // Shows again every still whose scene's plan changed.
  void refreshStills();
  const std::map<StreamBase::SceneID, Still>& stills() const { return stills_; }

  // --- One-off pictures ----------------------------------------------------------------------
  // What the picture of a top-level layer of the scene draws: a picture layer's source as it
  // runs now, the Holding slide layer as the first graphic of the Holding slide, any other
  // layer as its own graphic. None when the scene, the layer, a registered source or a graphic
  // is missing.
  std::optional<StreamBase::DrawSource> drawSource(const StreamBase::LayerID& layer,
                                                   const StreamBase::SceneID& scene) const;
  // The layer drawn alone into width × height, the whole of its source (its crop is the
  // scene's business); `done` gets the picture once, or nothing when nothing could be drawn.
  void thumbnail(const StreamBase::LayerID& layer, const StreamBase::SceneID& scene,
                 std::int64_t width, std::int64_t height, PictureDone done) const;
  // The source drawn alone into width × height; nothing for a source the engine does not know.
  void picture(const StreamBase::SourceID& source, std::int64_t width, std::int64_t height,
               PictureDone done) const;

 private:
  StreamBase::RenderPlan planOf(const StreamBase::SceneID& scene) const;
  void show(const StreamBase::SceneID& scene, StreamBase::RenderPlan plan);

  StreamEngine::StreamEngine& engine_;
  const StreamEngine::ProgramController& controller_;
  // An entry exists exactly while one view or more shows the scene's still.
  std::map<StreamBase::SceneID, Still> stills_;
};

}  // namespace Studio
