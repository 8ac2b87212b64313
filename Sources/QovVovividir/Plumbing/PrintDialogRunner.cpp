#include "QovVovividir/Plumbing/PrintDialogRunner.h"

#include <QPrintDialog>

#include <memory>
#include <utility>

namespace QovVovividir {

void PrintDialogRunner::run(std::unique_ptr<QPrinter> printer, QWidget* window,
                            std::function<void(QPrinter&)> paint) {
  // The dialog edits the printer until it is gone; the printer goes with the dialog's
  // connections, which end with the dialog.
  std::shared_ptr<QPrinter> job(std::move(printer));
  auto* dialog = new QPrintDialog(job.get(), window);
  dialog->setObjectName(dialogId);
  dialog->setWindowModality(Qt::WindowModal);
  QObject::connect(dialog, &QDialog::accepted, dialog,
                   [job, paint = std::move(paint)] { paint(*job); });
  QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
  dialog->open();
}

}  // namespace QovVovividir
