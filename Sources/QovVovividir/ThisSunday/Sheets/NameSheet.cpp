/*
 * Edits the two lines of a part's name, with the target either fixed at construction or chosen in
 * a picker. Each showing fills the fields from the rig, and typing stays in the fields until the
 * save, which writes to the rig once and closes. While adding, the picker follows the rig's parts:
 * they are read into one list, compared with the list on show, and drawn again only if different.
 * The choice is kept as a part's id rather than a position, so it survives a reordering.
 */
#include "QovVovividir/ThisSunday/Sheets/NameSheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr int sheetWidth = 480;
constexpr int buttonHeight = 36;
// Compared with a scene's type, not with the name the operator sees.
constexpr const char* sermon = "Sermon";

// Only spaces and tabs, or nothing: no name to show.
bool blank(const QString& text) {
  // True for empty text as well, since there is no character to fail the test. "  A" is not blank,
  // and other kinds of white space count as characters of a name.
  return std::all_of(text.begin(), text.end(),
                     [](QChar each) { return each == u' ' || each == u'\t'; });
}

}  // namespace

NameSheet::NameSheet(Studio::Rig& rig, std::optional<StreamBase::SceneID> part, Close close,
                     QWidget* parent)
    : SheetDialog(sheetWidth, std::move(close), parent), rig_(rig), part_(std::move(part)) {
  setObjectName(QStringLiteral("sunday.namesheet"));
  QLabel* heading = sheetText(Theme::panelTitle(), Theme::text(), this);
  heading->setObjectName(QStringLiteral("sunday.namesheet.heading"));
  heading->setText(part_ ? QStringLiteral("Name on screen") : QStringLiteral("Add a name"));
  auto* nameBox = new QovField("Name, such as Pastor Ren Alder", "sunday.namesheet.name",
                               QLineEdit::Normal, {}, this);
  name_ = nameBox->field();
  auto* titleBox = new QovField("Second line, such as Hope in the Waiting",
                                "sunday.namesheet.title", QLineEdit::Normal, {}, this);
  title_ = titleBox->field();

  auto* cancel =
      new QovButton("Cancel", {QovButtonStyle::Kind::secondary, buttonHeight, false}, this);
  cancel->setObjectName(QStringLiteral("sunday.namesheet.cancel"));
  save_ = new QovButton("Save", {QovButtonStyle::Kind::primary, buttonHeight, false}, this);
  save_->setObjectName(QStringLiteral("sunday.namesheet.save"));
  connect(cancel, &QAbstractButton::clicked, this, [this] { dismiss(); });
  connect(save_, &QAbstractButton::clicked, this, [this] { save(); });
  connect(name_, &QLineEdit::textChanged, this, [this] { judgeName(); });

  QVBoxLayout* items = column();
  items->addWidget(heading);
  items->addWidget(nameBox);
  items->addWidget(titleBox);
  // `picker_` stays null when a part was given, and the later steps that touch it depend on that
  // check.
  if (!part_) {
    picker_ = new QComboBox(this);
    picker_->setObjectName(QStringLiteral("sunday.namesheet.part"));
    picker_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QLabel* label = sheetText(Theme::body(), Theme::text(), this);
    label->setText(QStringLiteral("Shown in"));
    label->setBuddy(picker_);
    // `activated` comes from the operator's pick, not from setting the index in code, so redrawing
    // the list does not overwrite the choice. The index is looked up in `listed_`, which has the
    // same order as the picker's entries.
    connect(picker_, &QComboBox::activated, this, [this](int index) {
      if (index >= 0 && index < static_cast<int>(listed_.size())) chosen_ = listed_[index].id;
    });
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(label);
    line->addWidget(picker_, 1);
    items->addLayout(line);
  }
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(save_);
  items->addLayout(buttons);
  name_->setFocus();
  // The fields start empty and no change of text has been signalled yet, so Save is judged once by
  // hand.
  judgeName();

  // The picker lists the parts as they are now, also when they change while the sheet is up.
  if (picker_) {
    observations_.follow(
        rig_.main(), [this] { readParts(); }, [this] { listParts(); });
  }
}

// The callbacks capture the sheet and use its picker and lists, so they end before those go.
NameSheet::~NameSheet() { observations_.endAll(); }

void NameSheet::showEvent(QShowEvent* event) {
  SheetDialog::showEvent(event);
  // A spontaneous show, such as restoring a minimised window, must not refill the fields, or it
  // would wipe what is being typed.
  if (!event->spontaneous()) fill();
}

// Loads the starting state for one showing. A given part without a saved name leaves both fields
// empty, as does adding a new one. Setting the name also runs `judgeName` when the text changes,
// so Save follows the filled text.
void NameSheet::fill() {
  QString name;
  QString title;
  if (part_) {
    for (const Studio::SundayActions::Name& each : rig_.sunday().names()) {
      if (each.part != *part_) continue;
      name = QString::fromStdString(each.name);
      title = QString::fromStdString(each.title);
      break;
    }
  }
  name_->setText(name);
  title_->setText(title);
  if (picker_) {
    chosen_ = startingPart();
    showChosen();
  }
  name_->setFocus();
}

// Tries unnamed sermons first, then any unnamed part, then the first part of all. With unnamed
// parts of types "Welcome", "Sermon" and "Sermon", in that order, the second is taken; without the
// sermons it would be the first. Empty only when there are no parts.
std::optional<StreamBase::SceneID> NameSheet::startingPart() const {
  const std::vector<SceneCore::Scene> unnamed = rig_.sunday().partsWithoutName();
  const auto firstSermon =
      std::find_if(unnamed.begin(), unnamed.end(),
                   [](const SceneCore::Scene& each) { return each.type == sermon; });
  if (firstSermon != unnamed.end()) return firstSermon->id;
  if (!unnamed.empty()) return unnamed.front().id;
  // Every part has a name already: a new one replaces the first part's.
  const StreamBase::SharedList<SceneCore::Scene>& parts = rig_.sunday().parts();
  if (!parts.empty()) return parts.begin()->id;
  return std::nullopt;
}

void NameSheet::readParts() {
  parts_.clear();
  for (const SceneCore::Scene& each : rig_.sunday().parts()) parts_.push_back({each.id, each.name});
}

// Redraws the picker from the parts last read. An unchanged list is left alone, so other changes
// in the rig do not disturb the picker.
void NameSheet::listParts() {
  if (parts_ == listed_) return;
  listed_ = parts_;
  const QSignalBlocker quiet(picker_);
  // Clearing loses the current entry and adding items selects the first, so the choice is put back
  // by id afterwards. The signals are held back meanwhile because these steps are not picks.
  picker_->clear();
  for (const Listed& each : listed_) picker_->addItem(QString::fromStdString(each.name));
  showChosen();
}

// Turns the chosen id into a position: the third listed part gives index 2. With no choice yet, or
// a chosen part that has left the list, the index is -1 and the picker shows no entry.
void NameSheet::showChosen() {
  const auto found = std::find_if(listed_.begin(), listed_.end(),
                                  [this](const Listed& each) { return each.id == chosen_; });
  const QSignalBlocker quiet(picker_);
  picker_->setCurrentIndex(found == listed_.end() ? -1 : static_cast<int>(found - listed_.begin()));
}

void NameSheet::judgeName() { save_->setEnabled(!blank(name_->text())); }

// A part given at construction wins over the picker's choice. If neither names a part, as when
// there are no parts to choose from, nothing is written and the sheet still closes.
void NameSheet::save() {
  const std::optional<StreamBase::SceneID> target = part_ ? part_ : chosen_;
  if (target) {
    rig_.sunday().setName(name_->text().toStdString(), title_->text().toStdString(), *target);
  }
  dismiss();
}

}  // namespace QovVovividir
