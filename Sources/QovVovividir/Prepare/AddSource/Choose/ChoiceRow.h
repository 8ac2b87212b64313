#pragma once

#include <QWidget>

#include <functional>

#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "Studio/Inputs/Choices/SourceChoice.h"

namespace QovVovividir {

// One source the choose step offers: the file's thumbnail or the kind's icon, the name and its
// detail line, a check mark when picked, on the row card. Main queue only.
class ChoiceRow final : public QWidget {
 public:
  // `thumbnail`: a choice with a file shows that file's thumbnail in place of the icon.
  // `press`: a click anywhere on the row's card.
  ChoiceRow(Studio::SourceChoice choice, AddKind kind, bool picked, bool thumbnail,
            std::function<void()> press = {}, QWidget* parent = nullptr);

  static constexpr int leastHeight = 44;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool picked_;
  std::function<void()> press_;
};

}  // namespace QovVovividir
