/*
 * Puts together the removal question for a source and hands it to the shared alert, with the text
 * made by a function that can also be called alone.
 */
#include "QovVovividir/Prepare/Sources/RemoveSourceAlert.h"

#include <QFontMetricsF>
#include <QMessageBox>

#include "QovVovividir/Kit/Sheets/RemoveAlert.h"
#include "QovVovividir/Kit/Text/FittedLine.h"

namespace QovVovividir {

namespace {

constexpr double nameShare = 320;

}  // namespace

QString removeSourceQuestion(const std::string& source, const QFont& font) {
  // Made one line first, then measured: a name wider than its share ends in an ellipsis, and the
  // "?" still follows whole.
  const QString name = QFontMetricsF(font).elidedText(lineText(QString::fromStdString(source)),
                                                      Qt::ElideRight, nameShare);
  return QStringLiteral("Remove ") + name + QStringLiteral("?");
}

QMessageBox* removeSourceAlert(const std::string& source, QWidget& over) {
  // The closing false leaves Cancel as the default, where the destinations' alert passes true for
  // Remove.
  return removeAlert({QStringLiteral("sources.removealert"),
                      [source](const QFont& font) { return removeSourceQuestion(source, font); },
                      QStringLiteral("It leaves every scene, and Live at once if it is on air."),
                      QMessageBox::DestructiveRole, false},
                     over);
}

}  // namespace QovVovividir
