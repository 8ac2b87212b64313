#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace QovVovividir {

// The welcome page's card of the four steps of sending, numbered (the last ticked) with arrows
// between, in 15 pt words 14 apart where the width holds them, else 13 pt words 8 apart.
// Main queue only.
class WelcomeSteps final : public QWidget {
 public:
  explicit WelcomeSteps(const std::vector<QString>& titles, QWidget* parent = nullptr);

  // The size of the titles in the row shown at the present width.
  int titleSize() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* wide_;
  QWidget* fits_;
};

}  // namespace QovVovividir
