#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <string>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Kit/Sheets/RenameDialog.h"
#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddSourceDialog.h"
#include "QovVovividir/Prepare/Page/PrepareChildren.h"
#include "Studio/Inputs/SavedInput.h"

class QLabel;
class QVBoxLayout;

namespace QovVovividir {

class EditableRow;
class HideBlackPicker;
class QovButton;

// The Prepare screen's page "Sources and destinations": the church's saved inputs, one row each
// with what it is, how it runs and what can be done with it, beside the stream destinations.
// From here an input is renamed, removed (asked first: it leaves every scene and Live), set to
// loop or to play here, or pointed at the NDI source it moved to; the add-source wizard is
// opened with no scene, layer or preset. What the studio refuses shows in the amber line
// "sources.said". The rows follow the saved list and the NDI watch's verdicts; a row's health
// is read when the rows are built. Main queue only; the rig outlives the page.
class SourcesPage final : public QWidget {
 public:
  SourcesPage(Studio::Rig& rig, PrepareChildren::Library library, AddLayerSheet::Wizard wizard,
              QWidget* parent = nullptr);
  ~SourcesPage() override;

  // The open questions and the open wizard, none when closed.
  QMessageBox* removeAlert() const { return removeAlert_; }
  RenameDialog* renameDialog() const { return renaming_; }
  AddSourceDialog* adding() const { return adding_; }

 private:
  QWidget* makeCard();
  void showList();
  void showSaid();
  void pick(const std::string& id);
  void askRename(const Studio::SavedInput& input);
  void askRemove(const Studio::SavedInput& input);
  void openAddSource();

  Studio::Rig& rig_;
  const PrepareChildren::Library library_;
  const AddLayerSheet::Wizard wizard_;
  QLabel* said_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  QLabel* empty_ = nullptr;
  HideBlackPicker* hideBlack_ = nullptr;
  QovButton* add_ = nullptr;
  // The rows by input id, laid out in the list's order.
  std::map<std::string, EditableRow*> rows_;
  std::optional<std::string> picked_;
  QPointer<QMessageBox> removeAlert_;
  QPointer<RenameDialog> renaming_;
  QPointer<AddSourceDialog> adding_;
  Observations observations_;
};

}  // namespace QovVovividir
