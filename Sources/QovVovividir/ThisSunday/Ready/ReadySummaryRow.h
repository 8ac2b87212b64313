#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "QovVovividir/ThisSunday/Page/SundayStep.h"

namespace QovVovividir {

class OneLineText;

// One line of the ready step's summary of the week: the step's title, what it holds in a few
// words, and "Change", which goes back to that step ("sunday.ready.change." and its number).
// Exactly 44 pt high on a rounded control-coloured box. Main queue only.
class ReadySummaryRow final : public QWidget {
 public:
  ReadySummaryRow(SundayStep step, std::function<void()> change, QWidget* parent = nullptr);

  void setWords(const std::string& words);
  const OneLineText& words() const { return *words_; }

  static constexpr int height = 44;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  OneLineText* words_;
};

}  // namespace QovVovividir
