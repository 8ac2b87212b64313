/*
 * Builds and opens the box without waiting for it: the answer comes later through its finished
 * signal, and only a click on the reset button reaches the editor.
 */
#include "QovVovividir/Prepare/HoldingSlide/HoldingResetQuestion.h"

#include <QPushButton>

#include "Studio/Layers/StackEditor.h"

namespace QovVovividir {

QMessageBox* holdingResetQuestion(Studio::StackEditor& holding, const QString& identifier,
                                  QWidget& over) {
  auto* box = new QMessageBox(&over);
  box->setObjectName(identifier);
  box->setWindowModality(Qt::WindowModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);
  const QString title = QStringLiteral("Reset to the plain slide?");
  box->setWindowTitle(title);
  box->setText(title);
  box->setInformativeText(
      QStringLiteral("Every slideshow and picture is removed; the words stay. Undo brings them "
                     "back."));
  QPushButton* reset = box->addButton(QStringLiteral("Reset"), QMessageBox::DestructiveRole);
  reset->setObjectName(identifier + QStringLiteral(".reset"));
  QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  cancel->setObjectName(identifier + QStringLiteral(".cancel"));
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  // Cancel, Escape and the window's close end in finished as well, so the clicked button is
  // compared. The box is also the connection's context, so the connection goes with it.
  QObject::connect(box, &QDialog::finished, box, [box, reset, &holding] {
    if (box->clickedButton() == reset) holding.resetToPlain();
  });
  box->open();
  return box;
}

}  // namespace QovVovividir
