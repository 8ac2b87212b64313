/*
 * Builds the message box that asks before a removal and hands it back unopened, still owned by the
 * window it stands over.
 */
#include "QovVovividir/Kit/Sheets/RemoveAlert.h"

#include <QPushButton>

namespace QovVovividir {

QMessageBox* removeAlert(const RemoveQuestion& question, QWidget& over) {
  auto* box = new QMessageBox(&over);
  box->setObjectName(question.identifier);
  box->setWindowModality(Qt::WindowModal);
  // The box is gone after closing, so a pointer kept past that must be one that notices, such as a
  // QPointer.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);
  const QString asked = question.question(box->font());
  box->setWindowTitle(asked);
  box->setText(asked);
  if (!question.detail.isEmpty()) box->setInformativeText(question.detail);
  QPushButton* remove = box->addButton(QStringLiteral("Remove"), question.removeRole);
  remove->setObjectName(question.identifier + QStringLiteral(".remove"));
  QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  cancel->setObjectName(question.identifier + QStringLiteral(".cancel"));
  box->setDefaultButton(question.removeByDefault ? remove : cancel);
  // Escape cancels even when Return is set to remove.
  box->setEscapeButton(cancel);
  return box;
}

}  // namespace QovVovividir
