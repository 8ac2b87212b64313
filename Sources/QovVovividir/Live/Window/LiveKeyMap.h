#pragma once

#include <optional>
#include <variant>

#include "QovVovividir/Live/Window/LiveModel.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SourceID.h"
#include "Studio/Session/Rig.h"

class QKeyEvent;
class QWidget;

namespace QovVovividir::LiveKeyMap {

// What a key of the live window asks of the studio: each one call on the rig's action objects.
struct Take {};
struct Cut {};
struct MusicBreak {};
struct ClearAll {};
struct TurnPage {
  StreamBase::SourceID source;
  int by;
};
struct PutInNext {
  int number;
};
// Shows a layer of the listed scene (its eye opened).
struct Show {
  StreamBase::LayerID layer;
};
// Puts a layer on air at once with the current transition style.
struct ShowNow {
  StreamBase::LayerID layer;
};
using Action = std::variant<Take, Cut, MusicBreak, ClearAll, TurnPage, PutInNext, Show, ShowNow>;

// Whether the keyboard belongs to the key map now: the Live screen shown, no sheet, prompt,
// carry-on offer, reordering or volunteer lock, and for a key sent to `receiver`, no popup
// open, its window neither a dialog nor the browse window and no text being typed into.
// `receiver` null skips the window's part.
bool isOpen(const QWidget* receiver, const Studio::Rig& rig, const LiveModel& model);

// The action the key asks for, reading the event, the studio and the window state as they are
// now; none when the key is passed on. Acts on nothing.
std::optional<Action> decide(const QKeyEvent& key, const QWidget* receiver, const Studio::Rig& rig,
                             const LiveModel& model);

// Makes the action's one call on the rig.
void perform(const Action& action, Studio::Rig& rig);

// Auto-repeats of a held key do nothing but turn pages: a held Return would otherwise cut back
// and forth, a held Option-B toggle the music break on and off.
bool repeats(const Action& action);

}  // namespace QovVovividir::LiveKeyMap
