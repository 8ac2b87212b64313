#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Kit/Sheets/SheetDialog.h"
#include "Studio/Session/Rig.h"

class QLineEdit;
class QVBoxLayout;

namespace QovVovividir {

class GoLiveAddForm;
class GoLiveQuality;
class PanelHeader;
class QovButton;
class TickRow;
class WrappedText;

// The sheet that starts a service: its name, whether to record on this computer, which saved
// destinations to stream to, a destination added on the spot with its key, what the internet
// can carry, and the start button. What it chooses lives only while it is shown: every showing
// starts afresh from the session (destinations with a stored key switched on). The destinations,
// the keys, the offer and going live are the session's; a refusal keeps the sheet open with its
// sentence. For a church whose stream another device sends, it only records.
class GoLiveSheet : public SheetDialog {
 public:
  // The studio and the queue outlive the sheet.
  GoLiveSheet(Platform::MainQueue& main, Studio::Rig& rig, Close close,
              QWidget* parent = nullptr);

  // The ids switched on now.
  const std::set<std::string>& chosen() const { return chosen_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // A new showing: everything chosen or typed starts over.
  void appear();
  // Shows what the studio and the choices read now.
  void refresh();
  void rebuildRows(const std::vector<Studio::SavedDestination>& saved, bool recordsOnly);
  void addDestination();
  void go();
  bool recordsOnly() const;
  // The chosen destinations that this computer really streams to.
  std::set<std::string> streamed() const;
  void setProblem(std::optional<std::string> problem);

  Studio::Rig& rig_;

  std::set<std::string> chosen_;
  bool adding_ = false;
  bool record_ = true;

  WrappedText* title_;
  WrappedText* note_;
  QLineEdit* name_;
  TickRow* recordRow_ = nullptr;
  QVBoxLayout* rows_;
  std::vector<TickRow*> destinationRows_;
  // What the rows were built from, so that they are rebuilt only when it changes.
  std::vector<std::pair<Studio::SavedDestination, bool>> shownRows_;
  QovButton* add_;
  GoLiveAddForm* form_;
  GoLiveQuality* quality_;
  WrappedText* problem_;
  QovButton* go_;
  Observations observations_;
};

}  // namespace QovVovividir
