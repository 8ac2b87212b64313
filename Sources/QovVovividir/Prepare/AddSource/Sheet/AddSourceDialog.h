#pragma once

#include <optional>

#include "QovVovividir/Kit/Sheets/SheetDialog.h"
#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"

namespace QovVovividir {

// The add-a-source wizard in a window-modal sheet of its own, as the Prepare screen opens it: no
// scene, no layer target and no preset; the wizard's close dismisses the sheet. Opened with
// `open()`.
class AddSourceDialog final : public SheetDialog {
 public:
  AddSourceDialog(Studio::Rig& rig, std::optional<BrevaneContent> content,
                  const AddLayerSheet::Wizard& wizard, QWidget* parent = nullptr);

  // A new sheet over `parent`, offering the church's library when there is one, shown at once
  // and deleted once closed.
  static AddSourceDialog* present(Studio::Rig& rig,
                                  const std::optional<BrevaneContent::SignedIn>& library,
                                  const AddLayerSheet::Wizard& wizard, QWidget* parent);

  QWidget* wizard() const { return wizard_; }

  static constexpr int width = 880;
  static constexpr int height = 720;

 protected:
  // Escape and the window's close cancel the wizard as its own Cancel does.
  void reject() override;

 private:
  QWidget* wizard_;
};

}  // namespace QovVovividir
