/*
 * Fills a confirm sheet with the end question of the running session. The confirm action holds the
 * rig by reference and ends the session through it.
 */
#include "QovVovividir/Live/EndSheet.h"

#include <utility>

namespace QovVovividir {

EndSheet::EndSheet(Studio::Rig& rig, Close close, QWidget* parent)
    : ConfirmSheet({.title = {},
                    .detail = std::nullopt,
                    .keepTitle = {},
                    .confirmTitle = "End",
                    .confirmKind = QovButtonStyle::Kind::live,
                    .id = "end"},
                   true, std::move(close), [&rig] { rig.session().end(); }, parent),
      rig_(rig) {
  ask();
}

void EndSheet::showEvent(QShowEvent* event) {
  // The session may have changed since the constructor asked, so the words are read again before
  // the base class handles the show.
  ask();
  ConfirmSheet::showEvent(event);
}

void EndSheet::ask() {
  const Studio::ServiceSession& session = rig_.session();
  setTitle(QString::fromStdString(session.endQuestion()));
  setKeepTitle(session.isStreaming() ? "Keep streaming" : "Keep going");
}

}  // namespace QovVovividir
