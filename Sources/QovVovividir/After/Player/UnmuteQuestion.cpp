/*
 * Builds a warning box with an accepting and a rejecting button and returns it unopened, so that
 * the caller can connect to it first.
 */
#include "QovVovividir/After/Player/UnmuteQuestion.h"

#include <QPushButton>

namespace QovVovividir {

QMessageBox* unmuteQuestion(QWidget& over) {
  auto* box = new QMessageBox(&over);
  const QString identifier = QStringLiteral("clips.unmute.question");
  box->setObjectName(identifier);
  box->setWindowModality(Qt::WindowModal);
  // The pointer returned dangles once the box has closed; MuteRow keeps it in a QPointer for that
  // reason.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);
  box->setIcon(QMessageBox::Warning);
  box->setWindowTitle(QStringLiteral("Play the sound on this computer?"));
  box->setText(QStringLiteral("Play the sound on this computer?"));
  box->setInformativeText(
      QStringLiteral("A microphone may hear it and send it to viewers. Headphones are safer."));
  // MuteRow tells the answers apart by this role, so a further button with AcceptRole would unmute
  // as well.
  QPushButton* unmute = box->addButton(QStringLiteral("Unmute"), QMessageBox::AcceptRole);
  unmute->setObjectName(identifier + QStringLiteral(".unmute"));
  QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  cancel->setObjectName(identifier + QStringLiteral(".cancel"));
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  return box;
}

}  // namespace QovVovividir
