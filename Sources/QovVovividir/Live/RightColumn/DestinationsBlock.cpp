/*
 * Stacks one line per saved destination above a fixed recording line. The observation copies the
 * saved list into saved_, and rebuild() compares it with shown_, the list the present rows were
 * made from, to choose between new rows and a plain status update. shown_ and rows_ match index
 * for index, which refresh() relies on.
 */
#include "QovVovividir/Live/RightColumn/DestinationsBlock.h"

#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Live/RightColumn/DestinationLine.h"
#include "QovVovividir/Pieces/Destinations/DestinationIcon.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {
namespace {

// The recording's mark: the drive symbol in the square every destination's mark takes.
QWidget* driveMark() {
  auto* square = new QWidget;
  square->setFixedSize(28, 28);
  auto* centre = new QVBoxLayout(square);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(new SymbolView("internaldrive", Theme::text(), QSize(16, 16)), 0,
                    Qt::AlignCenter);
  return square;
}

}  // namespace

DestinationsBlock::DestinationsBlock(Platform::MainQueue& main, Studio::Rig& rig, bool compact,
                                     QWidget* parent)
    : QWidget(parent), rig_(rig), compact_(compact) {
  // One container, its lines reachable one by one.
  setObjectName(compact ? QStringLiteral("destinations.compact") : QStringLiteral("destinations"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(compact ? 4 : 8);
  column->addWidget(new PanelHeader(QStringLiteral("Destinations")));
  // The saved lines have a layout of their own, so new rows land above the recording line, which
  // is made once and stays.
  lines_ = new QVBoxLayout;
  lines_->setContentsMargins(0, 0, 0, 0);
  lines_->setSpacing(compact ? 4 : 8);
  column->addLayout(lines_);
  record_ = new DestinationLine(driveMark(), QStringLiteral("Record on this computer"),
                                compact ? compactHeight : regularHeight);
  record_->setObjectName(QStringLiteral("destination.record"));
  column->addWidget(record_);
  // The first callback reads the list and the second acts on it; rebuild() uses lines_ and
  // record_, so both are made before this.
  observations_.follow(
      main, [this] { saved_ = rig_.session().destinations(); }, [this] { rebuild(); });
}

void DestinationsBlock::refresh() {
  // Walks shown_ and not saved_, because saved_ can already hold a new list whose indexes do not
  // fit the present rows.
  for (std::size_t index = 0; index < shown_.size(); ++index) {
    const Studio::DestinationStatus status = rig_.session().status(shown_[index]);
    rows_[index]->setStatus(destinationLightColour(status.light),
                            QString::fromStdString(status.word));
  }
  const bool recording = rig_.session().isRecording();
  record_->setStatus(recording ? Theme::red() : Theme::tertiaryText(),
                     recording ? QStringLiteral("Recording") : QStringLiteral("Ready"));
}

void DestinationsBlock::rebuild() {
  // Two empty lists are equal as well, so with nothing saved no row is made, yet the recording
  // line still gets its status.
  if (saved_ == shown_) {
    refresh();
    return;
  }
  // Deleting a row also takes it out of lines_, which leaves that layout empty for the new ones.
  // The comparison above covers order too, so swapping two different destinations makes both rows
  // again.
  for (DestinationLine* row : rows_) delete row;
  rows_.clear();
  shown_ = saved_;
  for (const Studio::SavedDestination& destination : shown_) {
    auto* row = new DestinationLine(new DestinationIcon(destination.kind, std::nullopt),
                                    QString::fromStdString(destination.name),
                                    compact_ ? compactHeight : regularHeight);
    row->setObjectName(QStringLiteral("destination.") + QString::fromStdString(destination.id));
    lines_->addWidget(row);
    rows_.push_back(row);
  }
  refresh();
}

}  // namespace QovVovividir
