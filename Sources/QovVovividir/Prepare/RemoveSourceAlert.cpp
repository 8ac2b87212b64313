/*
 * Builds the window-modal question asked before a source is removed and returns the box unopened,
 * for the caller to open and to act on the button pressed. The question is measured in the box's
 * own font.
 */
#include "QovVovividir/Prepare/RemoveSourceAlert.h"

#include <QFontMetricsF>
#include <QMessageBox>
#include <QPushButton>

#include "QovVovividir/Components/FittedLine.h"

namespace QovVovividir {

namespace {

constexpr double nameShare = 320;

}  // namespace

QString removeSourceQuestion(const std::string& source, const QFont& font) {
  // Just the name is cut, to 320 pixels, so the words around a long one, question mark included,
  // stay whole.
  const QString name = QFontMetricsF(font).elidedText(lineText(QString::fromStdString(source)),
                                                      Qt::ElideRight, nameShare);
  return QStringLiteral("Remove ") + name + QStringLiteral("?");
}

QMessageBox* removeSourceAlert(const std::string& source, QWidget& over) {
  auto* box = new QMessageBox(&over);
  box->setObjectName(QStringLiteral("sources.removealert"));
  box->setWindowModality(Qt::WindowModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // A source name that looks like markup is shown as typed, not rendered.
  box->setTextFormat(Qt::PlainText);
  const QString question = removeSourceQuestion(source, box->font());
  box->setWindowTitle(question);
  box->setText(question);
  box->setInformativeText(
      QStringLiteral("It leaves every scene, and Live at once if it is on air."));
  QPushButton* remove = box->addButton(QStringLiteral("Remove"), QMessageBox::DestructiveRole);
  remove->setObjectName(QStringLiteral("sources.removealert.remove"));
  QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  cancel->setObjectName(QStringLiteral("sources.removealert.cancel"));
  // Return and Escape both lead to Cancel, so neither removes the source by accident.
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  return box;
}

}  // namespace QovVovividir
