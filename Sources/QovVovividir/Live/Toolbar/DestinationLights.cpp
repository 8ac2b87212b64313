/*
 * Shows one icon per saved destination, followed by a drive symbol with a recording dot. The
 * constructor makes the drive once; setLights() then fits the number of icons to the session's
 * list and refreshes all of them from it. lights_ matches that list by position, so an icon
 * belongs to a place in the row and not to a particular destination.
 */
#include "QovVovividir/Live/Toolbar/DestinationLights.h"

#include <QHBoxLayout>
#include <QTextDocument>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/StatusDot.h"
#include "QovVovividir/Pieces/Destinations/DestinationIcon.h"

namespace QovVovividir {

namespace {

constexpr int side = 28;

// A destination's name is the church's own text: a tooltip takes text that looks like markup
// for markup, so such a name is handed over escaped and reads as it was typed.
QString plainTip(const QString& text) {
  // Plain names pass through unchanged. A name such as "<b>Hall</b>" is escaped inside <qt>, so
  // the tooltip shows its tags as text.
  if (!Qt::mightBeRichText(text)) return text;
  return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

}  // namespace

DestinationLights::DestinationLights(QWidget* parent)
    : QWidget(parent), row_(new QHBoxLayout(this)) {
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(4);

  auto* drive = new QWidget;
  drive->setFixedSize(side, side);
  const QString record = QStringLiteral("Record on this computer");
  drive->setToolTip(record);
  drive->setAccessibleName(record);
  auto* symbol = new SymbolView("internaldrive", Theme::text(), QSize(16, 16), drive);
  // Centres the symbol by hand, as the box has no layout: (28 - 16) / 2 = 6 from the left and top.
  symbol->move((side - 16) / 2, (side - 16) / 2);
  recording_ = new StatusDot(Theme::tertiaryText(), drive);
  // Uses the dot's own size to put it flush in the bottom right corner, whatever that size is.
  recording_->move(side - recording_->width(), side - recording_->height());
  row_->addWidget(drive, 0, Qt::AlignVCenter);
}

void DestinationLights::setLights(const Studio::ServiceSession& session) {
  const std::vector<Studio::SavedDestination>& saved = session.destinations();
  while (lights_.size() > saved.size()) {
    // The icon is the box's child and goes with it, so deleting the box is enough.
    delete lights_.back().box;
    lights_.pop_back();
  }
  while (lights_.size() < saved.size()) {
    auto* box = new QWidget;
    box->setFixedSize(side, side);
    auto* icon = new DestinationIcon(saved[lights_.size()].kind, std::nullopt, box);
    // Inserted at its own index, ahead of the drive. With two icons present the third goes in at 2
    // and the drive moves to 3, staying last.
    row_->insertWidget(static_cast<int>(lights_.size()), box, 0, Qt::AlignVCenter);
    lights_.push_back({box, icon});
  }
  // Updates old icons as well as new ones. If the first of three destinations is removed, the last
  // box is the one deleted, and the remaining two take on new kinds, lights and names here.
  for (std::size_t at = 0; at < saved.size(); ++at) {
    const Studio::SavedDestination& destination = saved[at];
    const Studio::DestinationStatus status = session.status(destination);
    const QString name = QString::fromStdString(destination.name);
    lights_[at].icon->setKind(destination.kind);
    lights_[at].icon->setLight(status.light);
    lights_[at].box->setToolTip(plainTip(name));
    // Adds the status word to the name, so the state does not depend on seeing the light's colour.
    lights_[at].box->setAccessibleName(name + QStringLiteral(", ") +
                                       QString::fromStdString(status.word));
  }
  recording_->setColour(session.isRecording() ? Theme::red() : Theme::tertiaryText());
}

}  // namespace QovVovividir
