// The program events that describe a change from one state to the next.

#include "SceneCore/Program/CoreState.h"

namespace SceneCore {

std::vector<ProgramEvent> CoreState::events(const CoreState& old, const Moment& at) const {
  std::vector<ProgramEvent> found;
  const Composition& onAir = live.side.composition;

  // A turn counts only while a visible top-level layer on Live shows the slides.
  const bool pageTurned = sermonPage != old.sermonPage && onAir.shows(GraphicKind::sermonSlides);
  bool nextFollowsPage = false;
  if (pageTurned && next) {
    const std::optional<Composition> waiting = composition(*next);
    if (waiting && waiting->shows(GraphicKind::sermonSlides)) {
      const bool sameSlides = waiting->graphics.sermonSlides == onAir.graphics.sermonSlides;
      nextFollowsPage = (sameSlides ? sermonPage : 0) == sermonPage;
    }
  }

  // Whole compositions are compared, so an edit to the waiting scene or a new revision of one of
  // its sources is reported even though Next still names the same scene.
  if (nextFollowsPage || nextComposition() != old.nextComposition()) {
    found.push_back(ProgramEvent::nextChanged());
  }
  if (live.side != old.live.side || live.fade != old.live.fade || pageTurned) {
    // A page turned during a fade carries that fade's length and start, not the moment of the
    // turn.
    found.push_back(live.fade ? ProgramEvent::liveChanged(live.fade->seconds, live.fade->start)
                              : ProgramEvent::liveChanged(std::nullopt, at.host));
  }
  if (onAir.scene) {
    const bool differs = liveDiffersFromSaved();
    // A newly live scene is reported even when the answer is the same as before, since the event
    // names one scene.
    if (old.live.side.composition.scene != onAir.scene || old.liveDiffersFromSaved() != differs) {
      found.push_back(ProgramEvent::liveDiffersFromSaved(*onAir.scene, differs));
    }
  }
  auto inputs = live.onAir();
  if (inputs != old.live.onAir()) found.push_back(ProgramEvent::onAir(std::move(inputs)));
  if (live.side.holding != old.live.side.holding) {
    found.push_back(ProgramEvent::holding(live.side.holding));
  }
  if (live.musicBreak.has_value() != old.live.musicBreak.has_value()) {
    found.push_back(ProgramEvent::musicBreak(live.musicBreak.has_value()));
  }
  return found;
}

}  // namespace SceneCore
