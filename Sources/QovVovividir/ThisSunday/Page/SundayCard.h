#pragma once

#include <QWidget>

class QVBoxLayout;

namespace QovVovividir {

class OneLineText;

// The titled card of the This Sunday screen's all-at-once page: its title in bold 18 pt with an
// optional control at the end of the title line, and the owner's content below, 12 pt apart,
// 16 pt in from every side, at the top leading corner of the full width it is given, on a
// rounded panel (corners of 14) with a 1 pt hairline inside its edge.
class SundayCard final : public QWidget {
 public:
  // The card takes the trailing control and the content; either may be none.
  SundayCard(const QString& title, QWidget* content, QWidget* trailing = nullptr,
             QWidget* parent = nullptr);

  const OneLineText& title() const { return *title_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  OneLineText* title_;
};

}  // namespace QovVovividir
