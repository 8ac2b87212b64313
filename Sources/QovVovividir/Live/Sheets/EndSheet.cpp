#include "QovVovividir/Live/Sheets/EndSheet.h"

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
  ask();
  ConfirmSheet::showEvent(event);
}

// What runs is read, not observed: the question is asked again each time the sheet is drawn,
// and changes only when its words do.
void EndSheet::paintEvent(QPaintEvent* event) {
  ask();
  ConfirmSheet::paintEvent(event);
}

void EndSheet::ask() {
  const Studio::ServiceSession& session = rig_.session();
  const QString question = QString::fromStdString(session.endQuestion());
  const QString keep = session.isStreaming() ? "Keep streaming" : "Keep going";
  if (question == asked_ && keep == keep_) return;
  asked_ = question;
  keep_ = keep;
  setTitle(question);
  setKeepTitle(keep);
}

}  // namespace QovVovividir
