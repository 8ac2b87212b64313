#pragma once

#include "QovVovividir/Plumbing/PrintRunner.h"

namespace QovVovividir {

// Asks in the platform's print dialog, opened with open(), never exec(), so that no nested
// event loop holds up the studio's timers while it is up. The dialog owns the printer and is
// deleted once it is answered.
class PrintDialogRunner : public PrintRunner {
 public:
  void run(std::unique_ptr<QPrinter> printer, QWidget* window,
           std::function<void(QPrinter&)> paint) override;

  static constexpr const char* dialogId = "print.dialog";
};

}  // namespace QovVovividir
