/*
 * Builds the question put before a layer is removed and the message box that asks it. The names
 * are cut to fixed widths in the box's own font, so long ones cannot stretch it. The box is
 * returned unopened, and nothing here removes the layer.
 */
#include "QovVovividir/Views/RemoveLayerAlert.h"

#include <QFontMetricsF>
#include <QMessageBox>
#include <QPushButton>

#include "QovVovividir/Components/FittedLine.h"

namespace QovVovividir {

namespace {

constexpr double layerShare = 260;
constexpr double sceneShare = 180;

// A name that fits comes back whole; a wider one ends in an ellipsis.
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
  auto* box = new QMessageBox(&over);
  box->setObjectName(QStringLiteral("layers.removealert"));
  box->setWindowModality(Qt::WindowModal);
  // The box deletes itself once closed, so a pointer to it must not be used after that.
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Keeps a name that contains markup from being drawn as rich text.
  box->setTextFormat(Qt::PlainText);
  const QString question = removeLayerQuestion(layer, scene, box->font());
  box->setWindowTitle(question);
  box->setText(question);
  QPushButton* remove = box->addButton(QStringLiteral("Remove"), QMessageBox::AcceptRole);
  QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  box->setDefaultButton(remove);
  box->setEscapeButton(cancel);
  return box;
}

}  // namespace QovVovividir
