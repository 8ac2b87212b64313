/*
 * Puts a note beside a button whose press opens the box from `unmuteQuestion`, and turns an
 * accepting answer into a call of the callback given at construction. The row changes neither the
 * player nor its own visibility; that is left to the callback's owner.
 */
#include "QovVovividir/After/Player/MuteRow.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMessageBox>

#include <utility>

#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/After/Player/UnmuteQuestion.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

MuteRow::MuteRow(std::function<void()> unmute, QWidget* parent)
    : QWidget(parent), unmute_(std::move(unmute)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* note = new NoteLine("speaker.slash",
                            QStringLiteral("Sound off while you are live, so a microphone does "
                                           "not hear it."),
                            Theme::secondaryText());
  note->setFont(Theme::body());
  row->addWidget(note, 1, Qt::AlignVCenter);
  row->addWidget(new AfterButton(QStringLiteral("Unmute\u2026"), std::nullopt,
                                 QovButtonStyle::Kind::secondary, 32, std::nullopt, false,
                                 std::nullopt, QStringLiteral("clips.unmute"), [this] { ask(); }),
                 0, Qt::AlignVCenter);
}

void MuteRow::ask() {
  // The box deletes itself once closed, which clears the QPointer. Until then another press does
  // nothing, so two questions never stand open together.
  if (question_) return;
  QMessageBox* question = unmuteQuestion(*this);
  question_ = question;
  connect(question, &QMessageBox::buttonClicked, this, [this, question](QAbstractButton* button) {
    // The answer is told by its role; Cancel has RejectRole and does nothing here. An empty
    // callback is skipped, since calling an empty std::function throws.
    if (question->buttonRole(button) == QMessageBox::AcceptRole && unmute_) unmute_();
  });
  question->open();
}

}  // namespace QovVovividir
