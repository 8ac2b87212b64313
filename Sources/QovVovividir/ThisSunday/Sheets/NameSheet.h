#pragma once

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Kit/Sheets/SheetDialog.h"
#include "StreamBase/SceneID.h"

namespace Studio {
class Rig;
}  // namespace Studio

class QComboBox;
class QLineEdit;
class QShowEvent;

namespace QovVovividir {

class QovButton;

// The sheet that gives a part its name on screen (the two lines of its lower third), 480 pt
// wide. Given a part it changes that part's name ("Name on screen"); without one it adds a name
// ("Add a name") to the part chosen under "Shown in" ("sunday.namesheet.part"), which lists
// every part in order and starts on the first sermon without a name. The fields
// ("sunday.namesheet.name", "sunday.namesheet.title") are filled from the studio each time the
// sheet is shown, so what was typed and cancelled is gone the next time. Nothing is saved before
// "Save" ("sunday.namesheet.save"), which waits for a name that is more than spaces and tabs;
// "Cancel" ("sunday.namesheet.cancel"), Escape and the window's close change nothing. Return in
// a field presses no button. Main queue only; the rig outlives the sheet.
class NameSheet final : public SheetDialog {
 public:
  NameSheet(Studio::Rig& rig, std::optional<StreamBase::SceneID> part, Close close,
            QWidget* parent = nullptr);
  ~NameSheet() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Listed {
    StreamBase::SceneID id;
    std::string name;
    bool operator==(const Listed&) const = default;
  };

  // The saved name of the part, and the part a new name starts on.
  void fill();
  std::optional<StreamBase::SceneID> startingPart() const;
  void readParts();
  void listParts();
  void showChosen();
  void judgeName();
  void save();

  Studio::Rig& rig_;
  const std::optional<StreamBase::SceneID> part_;
  QLineEdit* name_;
  QLineEdit* title_;
  // Only while adding: an existing name stays in its part.
  QComboBox* picker_ = nullptr;
  QovButton* save_;
  std::optional<StreamBase::SceneID> chosen_;
  std::vector<Listed> parts_;
  std::vector<Listed> listed_;
  Observations observations_;
};

}  // namespace QovVovividir
