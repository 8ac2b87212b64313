/*
 * Puts together the removal question for a destination and hands it to the shared alert, which
 * asks for the question by font so that the name can be measured in it.
 */
#include "QovVovividir/Prepare/Sources/DestinationsPanelRemoveAlert.h"

#include <QFontMetricsF>
#include <QMessageBox>

#include "QovVovividir/Kit/Sheets/RemoveAlert.h"
#include "QovVovividir/Kit/Text/FittedLine.h"

namespace QovVovividir {

namespace {

// The most width the name may take; "Remove " and "?" come on top of it.
constexpr double nameShare = 300;

}  // namespace

QMessageBox* removeDestinationAlert(const std::string& name, QWidget& over) {
  // Holds its own copy of the name, so it can be called after this function has returned.
  const auto question = [name](const QFont& font) {
    return QStringLiteral("Remove ") +
           QFontMetricsF(font).elidedText(lineText(QString::fromStdString(name)), Qt::ElideRight,
                                          nameShare) +
           QStringLiteral("?");
  };
  return removeAlert({QStringLiteral("destinations.removealert"), question,
                      QStringLiteral("Its stream key is removed from this computer's keyring."),
                      QMessageBox::DestructiveRole, true},
                     over);
}

}  // namespace QovVovividir
