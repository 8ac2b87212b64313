/*
 * Words the question for removing a scene and hands it to the shared remove alert as a function of
 * the font.
 */
#include "QovVovividir/Prepare/Scenes/RemoveSceneAlert.h"

#include <QFontMetricsF>

#include "QovVovividir/Kit/Sheets/RemoveAlert.h"
#include "QovVovividir/Kit/Text/FittedLine.h"

namespace QovVovividir {

namespace {

constexpr double nameShare = 280;

}  // namespace

QString removeSceneQuestion(const QString& shownName, const QFont& font) {
  // The name is put on one line first, then elided at its end until it measures at most
  // `nameShare` in `font`.
  const QString name =
      QFontMetricsF(font).elidedText(lineText(shownName), Qt::ElideRight, nameShare);
  return QStringLiteral("Remove ") + name + QStringLiteral(" from the order of service?");
}

QMessageBox* removeSceneAlert(const QString& shownName, QWidget& over) {
  return removeAlert(
      {QStringLiteral("scenes.removescene"),
       [shownName](const QFont& font) { return removeSceneQuestion(shownName, font); },
       QStringLiteral("Its layers go too. This cannot be undone."), QMessageBox::DestructiveRole,
       false},
      over);
}

}  // namespace QovVovividir
