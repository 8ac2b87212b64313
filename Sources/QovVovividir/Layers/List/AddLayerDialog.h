#pragma once

#include <optional>

#include "QovVovividir/Kit/Sheets/SheetDialog.h"
#include "QovVovividir/Layers/List/AddLayerSheet.h"

namespace QovVovividir {

// The add-layer sheet as a window-modal sheet of its own, the way the live window presents it:
// the sheet's close dismisses the dialog, which tells the presenter once. Opened with `open()`.
class AddLayerDialog final : public SheetDialog {
 public:
  AddLayerDialog(Studio::Rig& rig, AddLayerSheet::Target target,
                 std::optional<BrevaneContent> content, const AddLayerSheet::Wizard& wizard,
                 Close close, QWidget* parent = nullptr);

  AddLayerSheet* sheet() const { return sheet_; }

  // The add-a-source wizard's own size.
  static constexpr int width = 880;
  static constexpr int height = 720;

 protected:
  // Escape and the window's close cancel the wizard as its own Cancel does.
  void reject() override;

 private:
  AddLayerSheet* sheet_;
};

}  // namespace QovVovividir
