/*
 * Offers one button for each sound and passes the id of the pressed one to the rig's setup.
 * display compares the new ids and names with those shown and rebuilds the buttons only on a
 * difference. The row of buttons ends in a stretch that is added once, and new buttons are
 * inserted ahead of it.
 */
#include "QovVovividir/Prepare/FirstRun/MixQuestion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SetupWords.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 8;
// A sound's name of any length is cut at this width rather than widening the question.
constexpr int widestButton = 320;

}  // namespace

MixQuestion::MixQuestion(Studio::Rig& rig, QWidget* parent)
    : QWidget(parent), rig_(rig), buttons_(new QHBoxLayout) {
  setObjectName("firstrun.mix");
  QLabel* title = sheetText(Theme::controlTitle(), Theme::text(), this);
  // The length is passed explicitly, so the text need not end in a zero.
  title->setText(QString::fromUtf8(Studio::SetupWords::mixQuestion.data(),
                                   static_cast<int>(Studio::SetupWords::mixQuestion.size())));
  buttons_->setContentsMargins(0, 0, 0, 0);
  buttons_->setSpacing(spacing);
  buttons_->addStretch(1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, spacing, 0, 0);
  column->setSpacing(spacing);
  column->addWidget(title);
  column->addLayout(buttons_);
  column->addWidget(new WrappedText("Only the one you choose is heard, so there is no echo.",
                                    smallText(), Theme::secondaryText(), this));
}

void MixQuestion::display(const Studio::InputActions::List& sounds) {
  std::vector<std::pair<std::string, std::string>> wanted;
  for (const Studio::SavedInput& sound : sounds) wanted.emplace_back(sound.id, sound.name);
  // Order counts as well as content: a renamed or moved sound rebuilds the row, while a change to
  // other parts of an input does not.
  if (wanted == shownSounds_) return;
  // A button may be the one whose press is being handled right now.
  for (QovButton* button : shown_) {
    buttons_->removeWidget(button);
    // Deletion waits for the event loop, so without hiding it the old button would stay visible
    // over the new ones until then.
    button->hide();
    button->deleteLater();
  }
  shown_.clear();
  for (const auto& [id, name] : wanted) {
    auto* button = new QovButton(name, {QovButtonStyle::Kind::secondary, 32, false}, this);
    button->setObjectName(QString::fromStdString("firstrun.mix." + id));
    button->setMaximumWidth(widestButton);
    // The id is captured by copy, because `wanted` is moved away at the end and replaced by a
    // later call.
    connect(button, &QAbstractButton::clicked, this,
            [this, id] { rig_.setup().chooseMix(StreamBase::SourceID(id)); });
    // The count of buttons so far is the insert position: the first goes to 0, the second to 1,
    // and the stretch stays last.
    buttons_->insertWidget(static_cast<int>(shown_.size()), button);
    shown_.push_back(button);
  }
  shownSounds_ = std::move(wanted);
}

}  // namespace QovVovividir
