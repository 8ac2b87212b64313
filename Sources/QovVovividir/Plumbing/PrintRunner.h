#pragma once

#include <QPrinter>

#include <functional>
#include <memory>

class QWidget;

namespace QovVovividir {

// Runs one print job: asks the person where and how to print the job `printer` is set up for,
// window-modally over `window` (a window of its own without one), and paints it with `paint`
// once they agree. The call returns while they are still choosing; a cancelled job paints
// nothing. Main queue only.
class PrintRunner {
 public:
  virtual ~PrintRunner() = default;
  virtual void run(std::unique_ptr<QPrinter> printer, QWidget* window,
                   std::function<void(QPrinter&)> paint) = 0;
};

}  // namespace QovVovividir
