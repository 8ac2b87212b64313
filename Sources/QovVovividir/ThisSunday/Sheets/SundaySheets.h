#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Marks/Observations.h"

class QWidget;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class SignInAction;
class ThisSundayModel;

// The This Sunday screen's question and sheets, each opened while its flag of the screen's
// model is set: the reset to the usual service, removing, renaming and adding a part, what a
// part shows, a destination's key and a new destination, a name on screen (changed or added),
// the slide deck and the countdown's look. One is open at a time, window-modal over the screen
// and never in a loop of its own; a flag set while another sheet is open waits its turn, in
// that order. However a sheet ends (its buttons, Escape, the window's close) its flag is
// cleared; a flag cleared elsewhere closes its sheet. Without the church's boards the deck and
// countdown choosers cannot be shown, so their flags are cleared at once.
//
// A child of the screen. Going, it deletes its open sheet without running any of the sheet's
// actions, so nothing reaches a studio that is closing. Main queue only; the rig, the model and
// the sign-in action outlive it.
class SundaySheets final : public QObject {
 public:
  SundaySheets(Studio::Rig& rig, ThisSundayModel& model, QWidget& screen,
               const Platform::Observable<SignInAction>& signInAgain);
  ~SundaySheets() override;
  SundaySheets(const SundaySheets&) = delete;
  SundaySheets& operator=(const SundaySheets&) = delete;

  // The sheet or question open now; none between them.
  QDialog* open() const { return open_.data(); }

  // Where the part's name is asked for and its scene is gone.
  static constexpr const char* gonePart = "this part";

 private:
  // The flags, in the order their sheets are opened.
  enum class Flag {
    resettingUsual,
    removing,
    renaming,
    addingPart,
    changing,
    addingKeyFor,
    addingDestination,
    nameEditing,
    addingName,
    choosingDeck,
    choosingCountdown,
  };
  // A set flag with the id it holds ("" for a flag that is only on).
  struct Asked {
    Flag flag;
    std::string id;
    bool operator==(const Asked&) const = default;
  };

  // The flags set now, in their order.
  std::vector<Asked> allAsked() const;
  void present();
  QDialog* make(const Asked& asked);
  QDialog* makeRemove(const std::string& id);
  QDialog* makeRename(const std::string& id);
  QDialog* makeAddPart();
  // The sheet ended: its flag is cleared and it goes once its own action has returned.
  void ended();
  void clear(Flag flag);
  // The name of the part of that id in the show now; none when no part has it.
  std::optional<std::string> partName(const std::string& id) const;

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  QWidget& screen_;
  const Platform::Observable<SignInAction>& signInAgain_;
  QPointer<QDialog> open_;
  std::optional<Asked> shown_;
  std::vector<Asked> asked_;
  Observations observations_;
};

}  // namespace QovVovividir
