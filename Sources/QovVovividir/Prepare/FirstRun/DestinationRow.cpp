/*
 * Shows saved destinations as a line of icons beside an add button and an optional note. The owner
 * pushes the list and the note in through display, which rebuilds the icons only when the list
 * differs from the one last shown. The add button opens a sheet that works on the rig directly;
 * the row does not read the result back, so a new destination appears with the next display call.
 * A guarded pointer tracks the sheet, so at most one is current at a time.
 */
#include "QovVovividir/Prepare/FirstRun/DestinationRow.h"

#include <QHBoxLayout>
#include <QTextDocument>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Pieces/Destinations/DestinationIcon.h"
#include "QovVovividir/Pieces/Destinations/DestinationSheet.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 12;

}  // namespace

DestinationRow::DestinationRow(Studio::Rig& rig, QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      icons_(new QHBoxLayout),
      add_(new QovButton("Add a destination", {QovButtonStyle::Kind::secondary, 36, false}, this)),
      note_(new WrappedText({}, smallText(), Theme::secondaryText(), this)) {
  setObjectName("firstrun.destinations");
  add_->setObjectName("firstrun.destination.add");
  add_->setSymbol("plus", false);
  note_->setObjectName("firstrun.destination.note");
  icons_->setContentsMargins(0, 0, 0, 0);
  icons_->setSpacing(spacing);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  row->addLayout(icons_);
  row->addWidget(add_, 0, Qt::AlignVCenter);
  row->addWidget(note_, 2, Qt::AlignVCenter);
  // Keeps the marks and the button at the leading edge while no note shows.
  row->addStretch(1);

  connect(add_, &QAbstractButton::clicked, this, [this] { addDestination(); });
}

void DestinationRow::display(const std::vector<Studio::SavedDestination>& destinations,
                             const std::optional<std::string>& note) {
  // The note is updated before the early return below, because it can change while the
  // destinations stay the same. Visibility follows whether a note is present, not whether its text
  // is empty.
  note_->setText(QString::fromStdString(note.value_or("")));
  note_->setVisible(note.has_value());
  // Also returns on a first call with an empty list, since nothing is shown yet.
  if (destinations == shownDestinations_ && shown_.size() == destinations.size()) return;
  for (DestinationIcon* icon : shown_) {
    // The icons are children of this row, not of the layout, so taking one out of the layout does
    // not destroy it; it has to be deleted as well.
    icons_->removeWidget(icon);
    delete icon;
  }
  shown_.clear();
  for (const Studio::SavedDestination& destination : destinations) {
    auto* icon = new DestinationIcon(destination.kind, std::nullopt, this);
    icon->setObjectName(QString::fromStdString("firstrun.destination." + destination.id));
    // Converting to rich text escapes the name, so markup characters in it appear literally, and
    // lets a long tooltip wrap.
    icon->setToolTip(
        Qt::convertFromPlainText(QString::fromStdString(destination.name), Qt::WhiteSpaceNormal));
    icons_->addWidget(icon, 0, Qt::AlignVCenter);
    shown_.push_back(icon);
  }
  shownDestinations_ = destinations;
}

DestinationSheet* DestinationRow::sheet() const { return sheet_.data(); }

void DestinationRow::addDestination() {
  // A second press while a sheet is current does nothing. The pointer also becomes null by itself
  // if the sheet is destroyed another way.
  if (sheet_) return;
  auto* sheet = new DestinationSheet(
      rig_, std::nullopt,
      [this] {
        // The sheet asks from inside one of its own actions: it goes once that has returned.
        if (DestinationSheet* going = sheet_.data()) {
          // Cleared before the deferred deletion, so sheet() is null at once and a new sheet can
          // be opened while the old one still waits for the event loop.
          sheet_.clear();
          going->hide();
          going->deleteLater();
        }
      },
      {}, this);
  sheet_ = sheet;
  sheet->open();
}

}  // namespace QovVovividir
