/*
 * Shows a button while its source has a clap pair, and holds one wizard at a time. open() gives
 * the sheet a callback to close(), which ends the sheet and leaves its deletion to the event loop.
 */
#include "QovVovividir/Prepare/Sound/ClapPanel.h"

#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Prepare/Sound/ClapSheet.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

ClapPanel::ClapPanel(Studio::Rig& rig, const Studio::SavedInput& input, QWidget* parent)
    : QWidget(parent), rig_(rig), source_(input.source()) {
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  button_ = new QovButton("Measure with a clap\u2026", {QovButtonStyle::Kind::secondary, 28, false},
                          this);
  button_->setObjectName(QStringLiteral("sound.") + QString::fromStdString(input.id) +
                         QStringLiteral(".clap"));
  connect(button_, &QAbstractButton::clicked, this, [this] { open(); });
  stack->addWidget(button_);
  // The pair follows the input list: adding a camera brings the entry.
  observations_.follow(rig_.main(), [this] {
    setVisible(rig_.soundPage().clapPair(source_).has_value());
  });
}

ClapPanel::~ClapPanel() {
  observations_.endAll();
  // The sheet's parent is the window, not this panel, so it would outlive the panel and call back
  // into it. Deleting a null pointer is harmless.
  delete sheet_.data();
}

ClapSheet* ClapPanel::sheet() const { return sheet_.data(); }

void ClapPanel::open() {
  if (sheet_) return;
  sheet_ = new ClapSheet(rig_, source_, [this] { close(); }, window());
  sheet_->open();
}

// Later, since the wizard calls this from one of its own buttons.
void ClapPanel::close() {
  if (ClapSheet* going = sheet_.data()) {
    sheet_.clear();
    // done() and not reject(), which would cancel and call back into close().
    if (going->isVisible()) going->done(QDialog::Rejected);
    going->deleteLater();
  }
}

}  // namespace QovVovividir
