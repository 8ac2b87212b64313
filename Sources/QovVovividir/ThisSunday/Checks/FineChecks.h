#pragma once

#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "Studio/Setup/SundayCheck.h"

class QGridLayout;

namespace QovVovividir {

class TickLabel;

// The checks that are fine, as a grid of `columns` equal columns, row after row, 8 pt between
// rows and 12 pt inside a rounded box of the control colour: one tick label a check
// ("sunday.check.<id>", its sentence the tooltip), in the order given. A label is kept while
// its check's title and sentence stay the same. Main queue only.
class FineChecks final : public QWidget {
 public:
  explicit FineChecks(int columns, QWidget* parent = nullptr);

  void present(const std::vector<Studio::SundayCheck>& fine);
  // The labels shown, in order.
  const std::vector<TickLabel*>& labels() const { return order_; }
  int columns() const { return columns_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Shown {
    std::string title;
    std::string sentence;
    TickLabel* label = nullptr;
  };

  void place();

  const int columns_;
  QGridLayout* grid_;
  std::map<std::string, Shown> shown_;
  std::vector<TickLabel*> order_;
};

}  // namespace QovVovividir
