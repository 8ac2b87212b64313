#pragma once

#include <QAbstractButton>

#include <string>

namespace QovVovividir {

// A page's button in the sidebar: its symbol before its title on one line, in the full width of
// the column and at least 36 high; the chosen page's is lit (Theme hover behind, Theme text),
// the others are plain (secondary text). Return, Enter and Space press it.
class SidebarButton : public QAbstractButton {
 public:
  SidebarButton(std::string symbol, const QString& title, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::string symbol_;
  bool selected_ = false;
};

}  // namespace QovVovividir
