/*
 * Hosts the wizard, built by the factory it is given, in a sheet of fixed size. Closing runs both
 * ways: the wizard's close callback dismisses the sheet, and a rejected sheet asks the wizard to
 * cancel first.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/AddSourceDialog.h"

#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"

namespace QovVovividir {

AddSourceDialog::AddSourceDialog(Studio::Rig& rig, std::optional<BrevaneContent> content,
                                 const AddLayerSheet::Wizard& wizard, QWidget* parent)
    : SheetDialog(width, {}, parent) {
  setObjectName(QStringLiteral("prepare.addsource"));
  setFixedHeight(height);
  // `release` gives up the factory's ownership, so the wizard must go straight into the layout
  // below, which places it among the sheet's child widgets.
  wizard_ = wizard(rig, std::nullopt, content, std::nullopt, std::nullopt, [this] {
              dismiss();
            }).release();
  column()->addWidget(wizard_);
}

void AddSourceDialog::reject() {
  if (!SourcesAddSheet::cancelIn(wizard_)) dismiss();
}

AddSourceDialog* AddSourceDialog::present(Studio::Rig& rig,
                                          const std::optional<BrevaneContent::SignedIn>& library,
                                          const AddLayerSheet::Wizard& wizard, QWidget* parent) {
  std::optional<BrevaneContent> content;
  if (library) content = BrevaneContent{*library};
  auto* sheet = new AddSourceDialog(rig, std::move(content), wizard, parent);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->open();
  return sheet;
}

}  // namespace QovVovividir
