#pragma once

#include <string>

#include <QColor>

#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

class OneLineText;

// One scene in the order of service: its marker bar (red on air, amber in Next, clear
// otherwise), its illustration, its title on one line cut at its end, and for the rows 1 to 9
// the key cap of its digit. The whole rounded row takes the click; under the pointer it is
// filled. Named "scene.<number>" and read by its title.
class SceneRow : public HoverButton {
 public:
  SceneRow(int number, const QString& title, const std::string& type, QWidget* parent = nullptr);

  void setMarker(QColor colour);
  QColor marker() const { return marker_; }
  // The title as the row draws it at its present width.
  QString drawnTitle() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  QWidget* bar_;
  OneLineText* title_;
  QColor marker_ = Qt::transparent;
};

}  // namespace QovVovividir
