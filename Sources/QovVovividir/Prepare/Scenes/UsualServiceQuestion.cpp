/*
 * Builds and opens the question before a reset and ties the reset to its one confirming button;
 * the caller gets a pointer to a box that deletes itself on closing.
 */
#include "QovVovividir/Prepare/Scenes/UsualServiceQuestion.h"

#include <QPushButton>

#include "Studio/Session/Rig.h"

namespace QovVovividir {

QMessageBox* usualServiceQuestion(Studio::Rig& rig, const QString& identifier, QWidget& over) {
  auto* box = new QMessageBox(&over);
  box->setObjectName(identifier);
  box->setWindowModality(Qt::WindowModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);
  const QString title = QStringLiteral("Reset to the usual service?");
  box->setWindowTitle(title);
  box->setText(title);
  box->setInformativeText(QString::fromStdString(rig.sunday().usualWords()) +
                          QStringLiteral(" Your changes to these scenes are removed."));
  QPushButton* reset = box->addButton(QStringLiteral("Reset"), QMessageBox::DestructiveRole);
  reset->setObjectName(identifier + QStringLiteral(".reset"));
  QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  cancel->setObjectName(identifier + QStringLiteral(".cancel"));
  // Return pressed without a choice cancels, so a reset takes a deliberate click.
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  // finished comes for every way of closing, hence the comparison with the clicked button. The rig
  // is held by reference until then.
  QObject::connect(box, &QDialog::finished, box, [box, reset, &rig] {
    if (box->clickedButton() == reset) rig.sunday().resetToUsual();
  });
  box->open();
  return box;
}

}  // namespace QovVovividir
