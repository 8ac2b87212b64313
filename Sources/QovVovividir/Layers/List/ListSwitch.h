#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QButtonGroup;

namespace QovVovividir {

class SwitchHalf;

// The choice between the layers of the scene on air and those of the different scene waiting
// in Next: "Live: " and "Next: ", each followed by its scene's name, on a control-coloured strip
// (corner radius 8, 2 pt inside its edge, 2 pt between the halves). The halves are an exclusive
// group that follows the studio's choice: a click asks `choose`, and `setScenes` brings the
// choice the studio then holds.
class ListSwitch final : public QWidget {
 public:
  using Choose = std::function<void(bool next)>;

  explicit ListSwitch(Choose choose, QWidget* parent = nullptr);

  void setScenes(const QString& live, const QString& next, bool listsNext);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SwitchHalf* live_;
  SwitchHalf* next_;
  QButtonGroup* group_;
};

}  // namespace QovVovividir
