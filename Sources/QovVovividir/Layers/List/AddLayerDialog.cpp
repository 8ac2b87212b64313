/*
 * Puts the add-layer sheet into a dialog of fixed size and brings both ways out, the sheet's own
 * close and a rejected dialog, to `dismiss`.
 */
#include "QovVovividir/Layers/List/AddLayerDialog.h"

#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"

namespace QovVovividir {

AddLayerDialog::AddLayerDialog(Studio::Rig& rig, AddLayerSheet::Target target,
                               std::optional<BrevaneContent> content,
                               const AddLayerSheet::Wizard& wizard, Close close, QWidget* parent)
    : SheetDialog(width, std::move(close), parent),
      sheet_(new AddLayerSheet(
          rig, std::move(target), std::nullopt, [this] { dismiss(); }, std::move(content), wizard,
          this)) {
  setObjectName(QStringLiteral("addlayer"));
  setFixedHeight(height);
  column()->addWidget(sheet_);
}

// The wizard is asked to cancel first; the dialog dismisses itself only when `cancelIn` returns
// false.
void AddLayerDialog::reject() {
  if (!SourcesAddSheet::cancelIn(sheet_->wizard())) dismiss();
}

}  // namespace QovVovividir
