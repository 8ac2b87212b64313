#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace QovVovividir {

class QovButton;

// What the layer list shows in place of rows: a sentence (identifier "layers.empty") and, when
// asked for, an "Add layer" button ("layers.empty.add"), centred 12 pt apart on a panel box
// (corner radius 10) outlined inside its edge by a dashed hairline. At least 120 pt high.
class LayersEmptyBox final : public QWidget {
 public:
  explicit LayersEmptyBox(std::function<void()> add, QWidget* parent = nullptr);

  void setContent(const QString& text, bool offersAdd);

  static constexpr int leastHeight = 120;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* text_;
  QovButton* add_;
};

}  // namespace QovVovividir
