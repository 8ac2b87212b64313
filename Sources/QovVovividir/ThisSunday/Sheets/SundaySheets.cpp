/*
 * Turns the flags of the screen's model into at most one open dialog. At a followed change the set
 * flags are gathered into asked_; present() then checks the open dialog against them, drops it if
 * it no longer matches, and opens the first one that can be made. A dialog that ends goes through
 * ended(), which clears its flag, and that change to the model brings the next round. open_ and
 * shown_ are set and cleared as a pair: the dialog, and the flag with the id it was opened for.
 */
#include "QovVovividir/ThisSunday/Sheets/SundaySheets.h"

#include <QDialog>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Sheets/ConfirmSheet.h"
#include "QovVovividir/Kit/Sheets/TextSheet.h"
#include "QovVovividir/Layers/Countdowns/CountdownPicker.h"
#include "QovVovividir/Pieces/Destinations/DestinationSheet.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "QovVovividir/Prepare/Scenes/AddSceneSheet.h"
#include "QovVovividir/Prepare/Scenes/UsualServiceQuestion.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "QovVovividir/ThisSunday/Sheets/ChangeThisSheet.h"
#include "QovVovividir/ThisSunday/Sheets/DeckChooser.h"
#include "QovVovividir/ThisSunday/Sheets/NameSheet.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

SundaySheets::SundaySheets(Studio::Rig& rig, ThisSundayModel& model, QWidget& screen,
                           const Platform::Observable<SignInAction>& signInAgain)
    : QObject(&screen), rig_(rig), model_(model), screen_(screen), signInAgain_(signInAgain) {
  observations_.follow(
      rig_.main(), [this] { asked_ = allAsked(); }, [this] { present(); });
}

SundaySheets::~SundaySheets() {
  // Following stops first, so that no present() can open another sheet while this object goes. The
  // sheets' callbacks capture this object, so the open one must not outlive it; if the screen has
  // already deleted it, the QPointer is null and the delete does nothing.
  observations_.endAll();
  delete open_.data();
}

// Reads every flag with no early return, so that a change to a later one is followed even while an
// earlier one is set. With removing holding "a" and addingName on, the result is {removing, "a"}
// then {addingName, ""}.
std::vector<SundaySheets::Asked> SundaySheets::allAsked() const {
  const auto part = [](Flag flag, const std::optional<StreamBase::SceneID>& id) {
    return id ? std::optional<Asked>(Asked{flag, id->rawValue}) : std::nullopt;
  };
  const auto on = [](Flag flag, bool set) {
    return set ? std::optional<Asked>(Asked{flag, {}}) : std::nullopt;
  };
  const std::optional<std::string> keyFor = model_.addingKeyFor.get();
  std::vector<Asked> all;
  for (const std::optional<Asked>& asked :
       {on(Flag::resettingUsual, model_.resettingUsual.get()),
        part(Flag::removing, model_.removing.get()), part(Flag::renaming, model_.renaming.get()),
        on(Flag::addingPart, model_.addingPart.get()), part(Flag::changing, model_.changing.get()),
        keyFor ? std::optional<Asked>(Asked{Flag::addingKeyFor, *keyFor}) : std::nullopt,
        on(Flag::addingDestination, model_.addingDestination.get()),
        part(Flag::nameEditing, model_.nameEditing.get()),
        on(Flag::addingName, model_.addingName.get()),
        on(Flag::choosingDeck, model_.choosingDeck.get()),
        on(Flag::choosingCountdown, model_.choosingCountdown.get())}) {
    if (asked) all.push_back(*asked);
  }
  return all;
}

void SundaySheets::present() {
  // The model's boards are read here too, so that choosers asked for before they came wait.
  (void)model_.workspace.get();
  if (open_ != nullptr) {
    // The id counts as well as the flag: if renaming goes from "a" to "b", {renaming, "a"} is no
    // longer found and its sheet gives way to one for "b". While it is found the open sheet stays,
    // even if a flag earlier in the order has been set since.
    if (shown_ && std::find(asked_.begin(), asked_.end(), *shown_) != asked_.end()) return;
    // Its flag was cleared, or holds another part or destination now: the open one goes.
    QDialog* going = open_.data();
    // Both are forgotten before hiding, so a call to ended() from the closing sheet finds nothing
    // open. The flag is left as it is, since it may hold the next part's id by now.
    shown_.reset();
    open_.clear();
    going->hide();
    going->deleteLater();
  }
  while (!asked_.empty()) {
    const Asked asked = asked_.front();
    if (QDialog* dialog = make(asked)) {
      dialog->setWindowModality(Qt::WindowModal);
      // Closed by other means than its own buttons, the sheet still ends.
      QObject::connect(dialog, &QDialog::finished, this, [this, dialog] {
        // A sheet already let go may still finish later; the comparison keeps it from ending the
        // one that took its place.
        if (dialog == open_.data()) ended();
      });
      shown_ = asked;
      open_ = dialog;
      dialog->open();
      return;
    }
    // It cannot be shown now: its flag goes, and the next one asked for is shown.
    clear(asked.flag);
    // asked_ holds what the last read found, so the entry is taken out by hand for the loop to
    // move on. With no workspace and just the two choosers asked for, both flags are cleared and
    // the loop ends with nothing open.
    asked_.erase(asked_.begin());
  }
}

QDialog* SundaySheets::make(const Asked& asked) {
  const auto close = [this] { ended(); };
  WorkspaceModels* workspace = model_.workspace.get();
  const StreamBase::SceneID part(asked.id);
  switch (asked.flag) {
    case Flag::resettingUsual:
      // No close callback is passed here: the end of this question reaches ended() through the
      // finished connection made in present().
      return usualServiceQuestion(rig_, QStringLiteral("sunday.reset"), screen_);
    case Flag::removing:
      return makeRemove(asked.id);
    case Flag::renaming:
      return makeRename(asked.id);
    case Flag::addingPart:
      return makeAddPart();
    case Flag::changing:
      return new ChangeThisSheet(rig_, part, close, &screen_);
    case Flag::addingKeyFor:
      return new DestinationSheet(rig_, asked.id, close, {}, &screen_);
    case Flag::addingDestination:
      return new DestinationSheet(rig_, std::nullopt, close, {}, &screen_);
    case Flag::nameEditing:
      return new NameSheet(rig_, part, close, &screen_);
    case Flag::addingName:
      return new NameSheet(rig_, std::nullopt, close, &screen_);
    case Flag::choosingDeck:
      if (workspace == nullptr) return nullptr;
      return new DeckChooser(rig_, workspace->library, signInAgain_, close, &screen_);
    case Flag::choosingCountdown:
      if (workspace == nullptr) return nullptr;
      return new CountdownPicker(rig_, workspace->countdowns, close, &screen_);
  }
  return nullptr;
}

// The name is looked up when the question is made; a part whose scene has gone is called by
// gonePart. The removal keeps the id, so it does not depend on the part's place in the list.
QDialog* SundaySheets::makeRemove(const std::string& id) {
  const std::string question =
      Studio::SundayActions::removeQuestion(partName(id).value_or(gonePart));
  return new ConfirmSheet(
      {QString::fromStdString(question), std::nullopt, QStringLiteral("Cancel"),
       QStringLiteral("Remove"), QovButtonStyle::Kind::live, QStringLiteral("sunday.remove")},
      true, [this] { ended(); }, [this, id] { rig_.sunday().remove(StreamBase::SceneID(id)); },
      &screen_);
}

QDialog* SundaySheets::makeRename(const std::string& id) {
  const StreamBase::SceneID part(id);
  auto* sheet = new TextSheet({.title = "Rename the part",
                               .field = "Name",
                               .start = partName(id).value_or(""),
                               .button = "Rename",
                               .id = "sunday.rename",
                               .done =
                                   [this, part](const QString& typed) {
                                     rig_.sunday().rename(part, typed.toStdString());
                                     ended();
                                   },
                               .cancel = [this] { ended(); }},
                              &screen_);
  sheet->setObjectName(QStringLiteral("sunday.rename"));
  return sheet;
}

QDialog* SundaySheets::makeAddPart() {
  auto* sheet = new AddSceneSheet({.identifier = QStringLiteral("sunday.addpart"),
                                   .pick =
                                       [this](const std::string& type) {
                                         const std::optional<StreamBase::SceneID> added =
                                             rig_.sunday().add(type, model_.part.get());
                                         // The model moves to the new part only if one was added;
                                         // otherwise its part stays as it was, and the sheet still
                                         // ends.
                                         if (added) model_.part.set(added);
                                         ended();
                                       },
                                   .cancel = [this] { ended(); }},
                                  &screen_);
  sheet->setObjectName(QStringLiteral("sunday.addpart"));
  return sheet;
}

void SundaySheets::ended() {
  QDialog* going = open_.data();
  // A sheet's button may end it and its finished signal may follow: the second call finds nothing
  // open and stops here, so the flag is cleared once.
  if (going == nullptr || !shown_) return;
  // Copied out because shown_ is emptied before the flag is cleared; when the model changes,
  // nothing counts as open any more.
  const Flag flag = shown_->flag;
  shown_.reset();
  open_.clear();
  // The sheet asks from inside one of its own actions: it goes once that has returned.
  going->hide();
  going->deleteLater();
  clear(flag);
}

// A flag with an id is emptied, a plain one set to false. A new flag needs a case here and in
// make(), and an entry in allAsked() at its place in the order.
void SundaySheets::clear(Flag flag) {
  switch (flag) {
    case Flag::resettingUsual:
      model_.resettingUsual.set(false);
      break;
    case Flag::removing:
      model_.removing.set(std::nullopt);
      break;
    case Flag::renaming:
      model_.renaming.set(std::nullopt);
      break;
    case Flag::addingPart:
      model_.addingPart.set(false);
      break;
    case Flag::changing:
      model_.changing.set(std::nullopt);
      break;
    case Flag::addingKeyFor:
      model_.addingKeyFor.set(std::nullopt);
      break;
    case Flag::addingDestination:
      model_.addingDestination.set(false);
      break;
    case Flag::nameEditing:
      model_.nameEditing.set(std::nullopt);
      break;
    case Flag::addingName:
      model_.addingName.set(false);
      break;
    case Flag::choosingDeck:
      model_.choosingDeck.set(false);
      break;
    case Flag::choosingCountdown:
      model_.choosingCountdown.set(false);
      break;
  }
}

std::optional<std::string> SundaySheets::partName(const std::string& id) const {
  const StreamBase::SceneID part(id);
  for (const SceneCore::Scene& scene : rig_.runner().controller().state().scenes.setup.scenes) {
    if (scene.id == part) return scene.name;
  }
  return std::nullopt;
}

}  // namespace QovVovividir
