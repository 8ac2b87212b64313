/*
 * Shows the health sentence of a live feed and restarts the feed on request. `refresh` switches
 * between the idle line and the health line with its button, depending on whether the studio gives
 * a health at all. A press goes straight to the studio when the feed is off air and through a
 * question when it is on air; `asking_` keeps that question to one at a time.
 */
#include "QovVovividir/Layers/Media/MediaFeedSection.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "QovVovividir/Kit/Text/SectionTitle.h"
#include "QovVovividir/Layers/Media/MediaPieces.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

MediaFeedSection::MediaFeedSection(Studio::Rig& rig, StreamBase::SourceID source, QWidget* parent)
    : MediaSection(parent), rig_(rig), source_(std::move(source)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new SectionTitle(QStringLiteral("SOURCE"), std::nullopt, false, this));
  idle_ = MediaPieces::idleLine(this);
  column->addWidget(idle_);
  health_ = MediaPieces::bodyLine({}, Theme::secondaryText(), "layers.selected.health", this);
  column->addWidget(health_);
  reconnect_ = MediaPieces::control("Reconnect", "arrow.triangle.2.circlepath",
                                    "layers.selected.reconnect", this);
  reconnect_->setToolTip(QStringLiteral("Stops and starts it again; its picture drops for a moment"));
  connect(reconnect_, &QovButton::clicked, this, [this] { pressed(); });
  column->addWidget(reconnect_);
  refresh();
}

// Reads the on-air state at the moment of the press, not as of the last re-read, since a Take may
// have come between the two.
void MediaFeedSection::pressed() {
  if (!rig_.inputs().isOnAir(source_)) {
    rig_.inputs().reconnect(source_);
    return;
  }
  if (asking_.isNull()) ask();
}

// Opens the question without blocking: `open` returns at once and the answer arrives in the
// `finished` handler, so the re-reads go on meanwhile.
void MediaFeedSection::ask() {
  const auto names = rig_.inputs().names();
  const auto named = names.find(source_);
  // A source without a name still makes a sentence: "It is on air. Reconnect it?"
  const QString name =
      named == names.end() ? QStringLiteral("It") : QString::fromStdString(named->second);
  auto* box = new QMessageBox(this);
  box->setObjectName(QString::fromLatin1(alertId));
  box->setWindowModality(Qt::WindowModal);
  box->setIcon(QMessageBox::Warning);
  // The name is free text, so any markup in it has to show as typed.
  box->setTextFormat(Qt::PlainText);
  box->setText(name + QStringLiteral(" is on air. Reconnect it?"));
  box->setInformativeText(
      QStringLiteral("Viewers lose its picture for a moment while it starts again."));
  QPushButton* again = box->addButton(QStringLiteral("Reconnect"), QMessageBox::AcceptRole);
  QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  // Return and Escape both land on Cancel, so the picture drops only when Reconnect is chosen on
  // purpose.
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  connect(box, &QMessageBox::finished, this, [this, box, again] {
    const bool reconnect = box->clickedButton() == again;
    // Cleared here because the box itself goes only later: it is still sending this signal, so it
    // must not be deleted on the spot.
    asking_.clear();
    box->deleteLater();
    if (reconnect) rig_.inputs().reconnect(source_);
  });
  asking_ = box;
  box->open();
}

void MediaFeedSection::refresh() {
  const Studio::InputActions& inputs = rig_.inputs();
  const std::optional<std::string> health = inputs.health(source_);
  idle_->setVisible(!health);
  health_->setVisible(health.has_value());
  reconnect_->setVisible(health.has_value());
  // Without a health the label keeps its old words, which do not show because it was hidden above.
  if (!health) return;
  const QString words = QString::fromStdString(*health);
  if (health_->text() != words) health_->setText(words);
  setNoticeColour(*health_, inputs.hasProblem(source_) ? Theme::amber() : Theme::secondaryText());
}

}  // namespace QovVovividir
