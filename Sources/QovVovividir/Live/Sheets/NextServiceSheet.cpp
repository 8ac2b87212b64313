/*
 * Fills the shared confirm sheet with its wording and, once confirmed, asks the session for the
 * next service and closes.
 */
#include "QovVovividir/Live/Sheets/NextServiceSheet.h"

#include <utility>

namespace QovVovividir {

// `rig_` is set after the base is built, so the confirm callback must not run during
// ConfirmSheet's constructor.
NextServiceSheet::NextServiceSheet(Studio::Rig& rig, Close close, QWidget* parent)
    : ConfirmSheet({.title = "Get ready for the next service?",
                    .detail = "This recording ends and a new one starts; the stream goes on.",
                    .keepTitle = "Not yet",
                    .confirmTitle = "Get ready",
                    .confirmKind = QovButtonStyle::Kind::primary,
                    .id = "nextservice"},
                   false, std::move(close), [this] { next(); }, parent),
      rig_(rig) {}

void NextServiceSheet::next() {
  rig_.session().nextServiceAtOnce("");
  dismiss();
}

}  // namespace QovVovividir
