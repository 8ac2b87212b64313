/*
 * Words the question for removing a layer from a scene, and hands it to the shared alert as a
 * function of the font so that the names are cut to fit the font in use.
 */
#include "QovVovividir/Layers/List/RemoveLayerAlert.h"

#include <QFontMetricsF>
#include <QMessageBox>

#include "QovVovividir/Kit/Sheets/RemoveAlert.h"
#include "QovVovividir/Kit/Text/FittedLine.h"

namespace QovVovividir {

namespace {

// Each share is a fixed limit: the names take at most 260 + 180 = 440 together, and a short one
// leaves its spare room unused.
constexpr double layerShare = 260;
constexpr double sceneShare = 180;

QString oneLine(const std::string& name, const QFont& font, double width) {
  return QFontMetricsF(font).elidedText(lineText(QString::fromStdString(name)), Qt::ElideRight,
                                        width);
}

}  // namespace

QString removeLayerQuestion(const std::string& layer, const std::string& scene, const QFont& font) {
  return QStringLiteral("Remove ") + oneLine(layer, font, layerShare) + QStringLiteral(" from ") +
         oneLine(scene, font, sceneShare) + QStringLiteral("?");
}

QMessageBox* removeLayerAlert(const std::string& layer, const std::string& scene, QWidget& over) {
  // Both names are captured by value, so the function stays valid after this call returns.
  return removeAlert(
      {QStringLiteral("layers.removealert"),
       [layer, scene](const QFont& font) { return removeLayerQuestion(layer, scene, font); },
       QString(), QMessageBox::AcceptRole, true},
      over);
}

}  // namespace QovVovividir
