#include "QovVovividir/Prepare/DestinationsPanelRemoveAlert.h"

#include <QFontMetricsF>
#include <QMessageBox>
#include <QPushButton>

#include "QovVovividir/Components/FittedLine.h"

namespace QovVovividir {

namespace {

constexpr double nameShare = 300;

}  // namespace

QMessageBox* removeDestinationAlert(const std::string& name, QWidget& over) {
  auto* box = new QMessageBox(&over);
  box->setObjectName(QStringLiteral("destinations.removealert"));
  box->setWindowModality(Qt::WindowModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);
  const QString shownName =
      QFontMetricsF(box->font())
          .elidedText(lineText(QString::fromStdString(name)), Qt::ElideRight, nameShare);
  const QString question = QStringLiteral("Remove ") + shownName + QStringLiteral("?");
  box->setWindowTitle(question);
  box->setText(question);
  box->setInformativeText(
      QStringLiteral("Its stream key is removed from this computer's keyring."));
  QPushButton* remove = box->addButton(QStringLiteral("Remove"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  box->setDefaultButton(remove);
  box->setEscapeButton(cancel);
  return box;
}

}  // namespace QovVovividir
