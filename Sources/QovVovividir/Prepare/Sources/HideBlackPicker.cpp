/*
 * Offers the studio's delays in a combo box and keeps it in step with the studio. The entries are
 * added in the order of the studio's array, so an entry's index is also its place in the array. A
 * choice by the user writes the delay, and an observation of the delay moves the picker, wherever
 * the change came from.
 */
#include "QovVovividir/Prepare/Sources/HideBlackPicker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <iterator>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Prepare/Sources/SourcesPageWords.h"
#include "Studio/Inputs/InputActions.h"

namespace QovVovividir {

namespace {

using Studio::InputActions;

}  // namespace

HideBlackPicker::HideBlackPicker(Platform::MainQueue& main, InputActions& inputs, QWidget* parent)
    : QWidget(parent), inputs_(inputs), picker_(new QComboBox(this)) {
  picker_->setObjectName(QStringLiteral("sources.hideblack"));
  for (const double seconds : InputActions::blackChoices) {
    picker_->addItem(QString::fromStdString(blackWords(seconds)), seconds);
  }
  QLabel* label = sheetText(Theme::body(), Theme::text(), this);
  label->setText(QStringLiteral("Hide when black for"));
  // The buddy link also gives the picker its name for assistive tools.
  label->setBuddy(picker_);
  QLabel* note = sheetText(Theme::body(), Theme::secondaryText(), this);
  note->setObjectName(QStringLiteral("sources.hideblack.note"));
  note->setText(QStringLiteral(
      "An NDI\u00ae picture that turns black is hidden until a picture comes back."));
  note->setWordWrap(true);

  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  line->addWidget(label);
  line->addWidget(picker_);
  line->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addLayout(line);
  column->addWidget(note);

  // Sent for the user's choices, not when setCurrentIndex moves the picker, so showDelay cannot
  // set the delay again.
  connect(picker_, &QComboBox::activated, this, [this](int index) {
    // Keeps an index of -1, meaning no entry, away from the array.
    if (index >= 0 && index < static_cast<int>(std::size(InputActions::blackChoices))) {
      inputs_.setBlackDelay(InputActions::blackChoices[index]);
    }
  });
  observations_.follow(
      main, [this] { (void)inputs_.blackSeconds(); }, [this] { showDelay(); });
}

// Ends the observation while the picker its callback works on still exists.
HideBlackPicker::~HideBlackPicker() { observations_.endAll(); }

void HideBlackPicker::showDelay() {
  int shown = -1;
  for (int each = 0; each < static_cast<int>(std::size(InputActions::blackChoices)); ++each) {
    // Exact comparison works for a delay chosen here, as it comes from this same array; a value
    // that equals no choice leaves -1, which clears the picker.
    if (InputActions::blackChoices[each] == inputs_.blackSeconds()) shown = each;
  }
  const QSignalBlocker quiet(picker_);
  picker_->setCurrentIndex(shown);
}

}  // namespace QovVovividir
