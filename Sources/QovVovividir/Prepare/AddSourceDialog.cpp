/*
 * Hosts one wizard in a sheet of fixed size and dismisses the sheet when the wizard asks to close.
 */
#include "QovVovividir/Prepare/AddSourceDialog.h"

#include <QVBoxLayout>

namespace QovVovividir {

AddSourceDialog::AddSourceDialog(Studio::Rig& rig, std::optional<BrevaneContent> content,
                                 const AddLayerSheet::Wizard& wizard, QWidget* parent)
    : SheetDialog(width, {}, parent) {
  setObjectName(QStringLiteral("prepare.addsource"));
  setFixedHeight(height);
  // Released from its owning pointer because adding it to the column gives it a Qt parent, which
  // deletes it.
  wizard_ = wizard(rig, std::nullopt, content, std::nullopt, std::nullopt, [this] {
              dismiss();
            }).release();
  column()->addWidget(wizard_);
}

}  // namespace QovVovividir
