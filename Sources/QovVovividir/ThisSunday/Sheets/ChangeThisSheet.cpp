/*
 * Shows one part of the service with a check box for each of its layers, and passes each click to
 * the studio at once, so Done only closes the sheet. read() looks the part up by its id and copies
 * what is needed into lines_; present() brings the boxes into line with that copy. Rows are
 * rebuilt only when the line ids change, and otherwise the existing boxes get new titles and
 * ticks. If the part is no longer found, the sheet stays open with a general heading and no boxes.
 */
#include "QovVovividir/ThisSunday/Sheets/ChangeThisSheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/SheetLook.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/ThisSunday/Order/SundayPart.h"
#include "QovVovividir/ThisSunday/People/PartStill.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr int sheetWidth = 480;
constexpr int padding = 24;
// The sheet's width less the padding on both sides: 480 - 2 × 24 = 432.
constexpr int stillWidth = 432;

}  // namespace

ChangeThisSheet::ChangeThisSheet(Studio::Rig& rig, StreamBase::SceneID part,
                                 std::function<void()> close, QWidget* parent)
    : QDialog(parent), rig_(rig), part_(std::move(part)) {
  setObjectName(QStringLiteral("sunday.change"));
  makeSheet(*this, sheetWidth);

  heading_ = sheetText(Theme::panelTitle(), Theme::text(), this);
  heading_->setObjectName(QStringLiteral("sunday.change.heading"));
  heading_->setWordWrap(true);
  auto* still = new PartStill(rig, part_, this);
  still->setFixedWidth(stillWidth);
  auto* words = sheetText(Theme::font(12, Theme::Weight::regular), Theme::secondaryText(), this);
  words->setText(QString::fromUtf8(explanation));
  words->setWordWrap(true);

  // The rows have a widget and layout of their own, so rebuilding them leaves them between the
  // explanation and Done.
  auto* switches = new QWidget(this);
  switchColumn_ = new QVBoxLayout(switches);
  switchColumn_->setContentsMargins(0, 0, 0, 0);
  switchColumn_->setSpacing(12);

  auto* done = new QovButton("Done", {QovButtonStyle::Kind::primary, 36, false}, this);
  done->setObjectName(QStringLiteral("sunday.change.done"));
  // Accepting ends in finished(), as does rejecting with Escape, so both ways out reach the
  // connection below.
  connect(done, &QAbstractButton::clicked, this, &QDialog::accept);
  // However the sheet ends, the presenter hears of it once.
  connect(this, &QDialog::finished, this, [close = std::move(close)] {
    if (close) close();
  });
  auto* doneRow = new QHBoxLayout;
  doneRow->addStretch(1);
  doneRow->addWidget(done);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(12);
  column->addWidget(heading_);
  column->addWidget(still);
  column->addWidget(words);
  column->addWidget(switches);
  column->addLayout(doneRow);

  // Started last, since present() needs the heading and the switch column to exist.
  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

// Following ends while the lists its callbacks write to are still whole.
ChangeThisSheet::~ChangeThisSheet() { observations_.endAll(); }

void ChangeThisSheet::read() {
  Studio::SundayActions& sunday = rig_.sunday();
  (void)rig_.inputs().all();
  // The pointer is used only within this call. The name and lines are copied, so present() never
  // relies on a part that may have gone since.
  const SceneCore::Scene* found = sundayPart(sunday, part_);
  found_ = found != nullptr;
  name_ = found_ ? found->name : std::string();
  lines_.clear();
  // lines_ is already empty here, so the next present() takes away any rows left from before.
  if (!found_) return;
  for (const Studio::PartSummary::Line& line : sunday.summary(*found).lines) {
    // A line without a layer gives a switch nothing to show or hide. The check also guards the
    // dereference below.
    if (!line.layer) continue;
    lines_.push_back(
        {line.id, Studio::PartSummary::showTitle(line), line.detail, *line.layer, line.shown});
  }
}

void ChangeThisSheet::present() {
  heading_->setText(QStringLiteral("What viewers see in ") +
                    (found_ ? QString::fromStdString(name_) : QStringLiteral("this part")));
  std::vector<std::string> ids;
  ids.reserve(lines_.size());
  for (const Line& line : lines_) ids.push_back(line.id);
  // The ids are compared in order, so a reordering rebuilds the rows just as an added or removed
  // line does. Keeping the rows otherwise leaves keyboard focus on the box just pressed.
  if (ids != shownIDs_) {
    // Later, as a switch may be the one whose press brought this change.
    for (QWidget* row : switchRows_) {
      switchColumn_->removeWidget(row);
      // Deletion waits for the event loop, and a row taken out of the layout would stay on screen
      // until then.
      row->hide();
      row->deleteLater();
    }
    switchRows_.clear();
    switches_.clear();
    for (const Line& line : lines_) {
      // Made without a parent; adding it to the switch column below hands it to the widget that
      // owns that layout.
      auto* row = new QWidget;
      auto* box = new QCheckBox(QString::fromStdString(line.title), row);
      box->setObjectName(QString::fromStdString("sunday.change." + line.id));
      box->setFont(Theme::controlTitle());
      // clicked() comes from the person's press and not from setChecked(), so the ticks set below
      // never call show() again. The layer is captured by value because read() refills lines_
      // while this function runs.
      connect(box, &QAbstractButton::clicked, this, [this, layer = line.layer](bool on) {
        rig_.sunday().show(layer, part_, on);
        // Drawn again from the part as it is now, so a refused change springs back.
        read();
        present();
      });
      auto* detail =
          sheetText(Theme::font(12, Theme::Weight::regular), Theme::secondaryText(), row);
      detail->setText(QString::fromStdString(line.detail));
      auto* stack = new QVBoxLayout(row);
      stack->setContentsMargins(0, 0, 0, 0);
      stack->setSpacing(2);
      stack->addWidget(box);
      stack->addWidget(detail);
      switchColumn_->addWidget(row);
      switchRows_.push_back(row);
      switches_.push_back(box);
    }
    shownIDs_ = std::move(ids);
  }
  // Runs after a rebuild too, as new boxes start unticked. By now there is one box per line in the
  // same order, either just built or proved by the matching ids, so one index serves both lists.
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    QCheckBox* box = switches_[index];
    const Line& line = lines_[index];
    box->setText(QString::fromStdString(line.title));
    box->setChecked(line.shown);
  }
}

}  // namespace QovVovividir
