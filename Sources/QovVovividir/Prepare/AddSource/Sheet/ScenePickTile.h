#pragma once

#include <QAbstractButton>
#include <QString>

#include <string>

namespace QovVovividir {

class SymbolView;

// One scene of the wizard's scenes page: the illustration of its type at 96 pt over a
// checkmark (while chosen) and its shown name, on the row card, selected while chosen. A
// click toggles it; the page keeps the chosen set. Accessibility reads the name and the
// selected state.
class ScenePickTile final : public QAbstractButton {
 public:
  ScenePickTile(const std::string& type, const QString& name, const QString& identifier,
                QWidget* parent = nullptr);

  static constexpr double artSize = 96;
  static constexpr int inset = 12;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& point) const override;
  void checkStateSet() override;
  void nextCheckState() override;

 private:
  SymbolView* check_;
};

}  // namespace QovVovividir
