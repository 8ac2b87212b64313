#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

#include "SceneCore/Program/Composition.h"
#include "SceneCore/Program/Live.h"
#include "SceneCore/Program/Moment.h"
#include "SceneCore/Program/ProgramEvent.h"
#include "SceneCore/Program/ProgramOperation.h"
#include "SceneCore/Program/SoundPage.h"
#include "SceneCore/Scene/Editing/Outcome.h"
#include "SceneCore/Scene/Editing/SceneState.h"
#include "SceneCore/Scene/Model/GraphicTiming.h"
#include "SceneCore/Scene/Pointer/ViewMapping.h"
#include "StreamBase/MixPlan.h"
#include "StreamBase/RenderPlan.h"
#include "StreamBase/RenderTarget.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The whole live show as one value: the scene waiting in Next, what is on air, the fade, the
// hold and the music break, the sermon page, every source's current revision and the editor
// state of the saved show. Only `perform` and `settled` make new states; events, plans and what
// is on air are derived from states and never stored.
//
// Layer lists are front first throughout: index 0 is drawn last, over all the others.
struct CoreState {
  SceneState scenes;
  // Always a scene of `scenes.setup` when set.
  std::optional<StreamBase::SceneID> next;
  Live live;
  // A source without an entry is at revision 0; revisions only rise.
  std::map<StreamBase::SourceID, std::int64_t> revisions;
  // Sources deleted while the program runs: their pictures are hidden in everything taken.
  std::set<StreamBase::SourceID> removed;
  // The page of the sermon slides that Live shows, from 0.
  std::int64_t sermonPage = 0;
  // When Next last changed; the Next preview is timed as if taken then.
  Moment nextSince;

  // The start state: Live shows the Holding slide through a side that only holds it, nothing
  // waits in Next.
  CoreState(SceneState scenes, std::map<StreamBase::SourceID, std::int64_t> revisions,
            const Moment& at);

  // The saved scene as it would be taken now, with the current revision of each of its sources.
  std::optional<Composition> composition(const StreamBase::SceneID& scene) const;
  std::optional<Composition> nextComposition() const;
  // What is live no longer matches the saved scene it was taken from: the scene, one of its
  // sources, or the Holding slide while it shows, has changed since. Edits made only on Live
  // do not count.
  bool liveDiffersFromSaved() const;
  // The current revision of a source.
  std::int64_t currentRevision(const StreamBase::SourceID& source) const;

  // --- Reducer ---------------------------------------------------------------------------
  // Performs one operation on a copy of this state: the new state with the scene editor's
  // notices followed by the program events, or the refusal. An operation that leaves the state
  // equal is refused as nothing changed. `view` is the size of the view pointer edits are made
  // in.
  Outcome<CoreState, ProgramEvent> perform(const ProgramOperation& operation, const Moment& at,
                                           const std::optional<ViewMapping>& view) const;

  struct Settled;
  // The state with its fade ended, once the fade has run out by `at`; absent while there is no
  // fade or it still runs, so calling early or twice is harmless.
  std::optional<Settled> settled(const Platform::MediaTime& at) const;

  // The program events that lead from the state `since` to this one, in their fixed order.
  std::vector<ProgramEvent> events(const CoreState& since, const Moment& at) const;

  // --- Plans -----------------------------------------------------------------------------
  StreamBase::RenderPlan renderPlan(const StreamBase::RenderTarget& target) const;
  // A side's picture in drawing order, back-most first; its fallback while it holds.
  std::vector<StreamBase::Draw> draws(const LiveSide& side) const;
  // The side's Holding slide (or the plain slide when that draws nothing), with the side's
  // graphics in front of its Holding slide layer over it. Never empty.
  std::vector<StreamBase::Draw> fallback(const LiveSide& side) const;
  // The words "We'll be right back" on the whole design canvas.
  static const StreamBase::Graphic& plainSlide();

  // One gain for every source of the page, keyed at the revision its sound belongs to.
  StreamBase::MixPlan mixPlan(const StreamBase::RenderTarget& target, const SoundPage& page) const;

  // --- Preparing a side for air -------------------------------------------------------------
  // Shows the first top-level Holding slide layer when the layers show no picture.
  static StreamBase::SharedList<Layer> neverBlack(StreamBase::SharedList<Layer> layers);
  // The layers with the pictures of removed sources hidden, then kept from going black.
  StreamBase::SharedList<Layer> asTaken(const StreamBase::SharedList<Layer>& layers) const;
  // The side that replaces `after`: never holding; a slideshow of a shown Holding slide runs
  // on; a countdown that `after` shows runs on when it is the same countdown.
  static LiveSide side(Composition composition, const LiveSide& after, const Moment& at);

  bool operator==(const CoreState&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("scenes", &CoreState::scenes), field("next", &CoreState::next),
        field("live", &CoreState::live), field("revisions", &CoreState::revisions),
        field("removed", &CoreState::removed), field("sermonPage", &CoreState::sermonPage),
        field("nextSince", &CoreState::nextSince));
  }

 private:
  void apply(const ProgramOperation& operation, const Moment& at,
             const std::optional<ViewMapping>& view, std::vector<SceneEvent>& events);
  void edit(const SceneOperation& operation, const std::optional<ViewMapping>& view,
            std::vector<SceneEvent>& events);
  void followHoldingSlide(const Moment& at);
  void putInNext(const std::optional<StreamBase::SceneID>& scene, const Moment& at);
  void take(const SceneTransition& style, bool cut, const Moment& at);
  void putOnAir(LiveSide side, const SceneTransition& style, const Moment& at);

  // Changes on air.
  const StreamBase::SceneID& liveScene() const;
  void showNow(const StreamBase::LayerID& layer, const SceneTransition& style, const Moment& at);
  void clear(const StreamBase::LayerID& layer, const Moment& at);
  void clearGraphics(const Moment& at);
  void reorderOnLive(const StreamBase::LayerID& layer, const Reorder& move, const Moment& at,
                     std::vector<SceneEvent>& events);
  void removeOnLive(const StreamBase::LayerID& layer, const Moment& at,
                    std::vector<SceneEvent>& events);
  void hold(const SceneTransition& style, const Moment& at);
  void musicBreak(const SceneTransition& style, const Moment& at);
  void liveSound(const SourceSound& sound);
  void turnPage(std::int64_t by);
  void inputRemoved(const StreamBase::SourceID& source, const Moment& at);

  static void continueCountdown(LiveSide& side, const LiveSide& after, const Moment& at);

  StreamBase::RenderPlan previewPlan(const StreamBase::SceneID& scene) const;
  GraphicTiming timing(const LiveSide& side) const;
  StreamBase::PixelRect canvasRectangle() const;
  // The draws of one layer, appended in drawing order; `drawn` names the pictures that are
  // drawn, `group` the rectangle of the group the layer sits in.
  void appendDraws(const Layer& layer, const Composition& composition,
                   const std::unordered_set<StreamBase::LayerID>& drawn,
                   const GraphicTiming& timing, const std::optional<StreamBase::PixelRect>& group,
                   std::vector<StreamBase::Draw>& steps) const;
};

// A state whose fade has run out, and the events of its end.
struct CoreState::Settled {
  CoreState state;
  std::vector<ProgramEvent> events;
};

}  // namespace SceneCore
