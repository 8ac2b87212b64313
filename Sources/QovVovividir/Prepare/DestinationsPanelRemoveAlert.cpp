/*
 * Builds the question asked before a destination is removed, with a long name cut short.
 */
#include "QovVovividir/Prepare/DestinationsPanelRemoveAlert.h"

#include <QFontMetricsF>
#include <QMessageBox>

#include "QovVovividir/Components/FittedLine.h"
#include "QovVovividir/Components/RemoveAlert.h"

namespace QovVovividir {

namespace {

// Limits the name alone, in the units of the font's metrics; the words around it come on top.
constexpr double nameShare = 300;

}  // namespace

QMessageBox* removeDestinationAlert(const std::string& name, QWidget& over) {
  // A function and not a finished text, because the cut depends on the font it is given. The name
  // is captured by value, so the caller's string need not outlive the alert.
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
