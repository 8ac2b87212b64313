/*
 * Shows a loudness word that an observation keeps current, above level rows that are polled.
 * refresh() reduces the rig's sounds to Shown records, has rebuild() make new rows when these
 * differ from the last ones, then sets levels and switches. shown_ and rowWidgets_ match index for
 * index. A click on a switch goes through setSound() to the rig's inputs.
 */
#include "QovVovividir/Live/RightColumn/SoundBlock.h"

#include <QLabel>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/SoundRow.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

SoundBlock::SoundBlock(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent)
    : QWidget(parent), rig_(rig) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  loudness_ = new QLabel;
  loudness_->setObjectName(QStringLiteral("sound.loudness"));
  loudness_->setTextFormat(Qt::PlainText);
  loudness_->setFont(Theme::controlTitle());
  QPalette colours = loudness_->palette();
  colours.setColor(QPalette::WindowText, Theme::text());
  loudness_->setPalette(colours);
  column->addWidget(new PanelHeader(QStringLiteral("Sound viewers hear"), std::nullopt, {loudness_}));
  rows_ = new QVBoxLayout;
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(8);
  column->addLayout(rows_);
  observations_.follow(main, [this] {
    const std::string& word = rig_.health().loudness();
    loudness_->setText(word.empty() ? QStringLiteral("—") : QString::fromStdString(word));
  });
  // Makes the first rows at once, without waiting for the owner's schedule.
  refresh();
}

void SoundBlock::refresh() {
  const std::vector<Studio::SoundLine> lines = rig_.sounds();
  std::vector<Shown> now;
  now.reserve(lines.size());
  for (const Studio::SoundLine& line : lines) {
    // The level is left out of the record on purpose: with it, a moving level would count as a
    // change and make the rows again.
    now.push_back({line.id, line.name,
                   rig_.inputs().kind(line.id) == Studio::SavedInput::Kind::webPage});
  }
  if (now != shown_) rebuild(std::move(now));
  // The records now equal shown_, whether they did before or through rebuild(), so one index
  // serves the lines, the records and the widgets.
  for (std::size_t index = 0; index < lines.size(); ++index) {
    rowWidgets_[index]->setFraction(lines[index].fraction);
    if (shown_[index].page) rowWidgets_[index]->setOn(rig_.inputs().soundOn(shown_[index].id));
  }
}

// Runs inside the row's switch callback, and id refers to the copy which that callback holds.
void SoundBlock::setSound(const StreamBase::SourceID& id, bool on) {
  rig_.inputs().setSound(id, on);
  // The switch shows what the studio holds after the click, not what was clicked. Only the
  // switch is read again: the clicked row must not go while its click is handled.
  for (std::size_t index = 0; index < shown_.size(); ++index) {
    if (shown_[index].id == id) rowWidgets_[index]->setOn(rig_.inputs().soundOn(id));
  }
}

void SoundBlock::rebuild(std::vector<Shown> lines) {
  for (SoundRow* row : rowWidgets_) delete row;
  rowWidgets_.clear();
  shown_ = std::move(lines);
  for (const Shown& line : shown_) {
    std::optional<SoundRow::Switch> heard;
    if (line.page) {
      // The id is captured by value, since a reference into shown_ would dangle once the list is
      // replaced. A row that is no web page leaves heard empty and gets no switch.
      heard = SoundRow::Switch{rig_.inputs().soundOn(line.id),
                               [this, id = line.id](bool on) { setSound(id, on); }};
    }
    // The level starts at 0 and gets its real value from the loop in refresh() right after.
    auto* row = new SoundRow(QString::fromStdString(line.name), 0, line.page ? "globe" : "mic",
                             std::move(heard), QString::fromLatin1(onTitle));
    row->setObjectName(QStringLiteral("sound.") + QString::fromStdString(line.id.rawValue));
    rows_->addWidget(row);
    rowWidgets_.push_back(row);
  }
}

}  // namespace QovVovividir
