#include "QovVovividir/Kit/Sheets/RenameDialog.h"

#include <utility>

namespace QovVovividir {

RenameDialog::RenameDialog(Inputs inputs, QWidget* parent)
    : TextSheet(
          {std::move(inputs.title), "Name", std::move(inputs.start), "Rename", std::move(inputs.id),
           [this, done = std::move(inputs.done)](const QString& typed) {
             // Closed first, with the answer kept aside: what the owner does with the
             // name may take away the window the dialog stands over.
             const std::function<void(const std::string&)> answer = done;
             dismiss();
             if (answer) answer(typed.toStdString());
           },
           [this] { dismiss(); }},
          parent) {
  setWindowModality(Qt::WindowModal);
  setAttribute(Qt::WA_DeleteOnClose);
  acceptBlank();
}

}  // namespace QovVovividir
