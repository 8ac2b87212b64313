#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BrevaneLibrary/Deck.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Kit/Sheets/SheetDialog.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Library/Previews/PreviewSource.h"

class QLabel;
class QShowEvent;
class QVBoxLayout;

namespace Studio {
class LibraryBoard;
class Rig;
}  // namespace Studio

namespace QovVovividir {

class ActivitySpinner;
class DeckChoice;
class DeckRow;
class OneLineText;
class QovButton;

// The sheet in which the operator picks the Quillory deck this Sunday's sermon slides come from
// ("deck.chooser"), 560 pt wide, as tall as its content: "Which slides are you using?" over
// this Sunday's date; the decks the board offers, or a sentence saying there are none; while a
// download has failed, why ("deck.problem") and "Sign in again"; a line on approval beside
// "Check again" ("deck.check", disabled while the board checks); then a progress mark while a
// deck downloads, "Not now" ("deck.cancel", Escape) and "Use this deck" ("deck.use", enabled
// while a deck is chosen and none downloads). Return presses nothing.
//
// Each showing starts with the deck the library has recorded for this Sunday chosen. "Use this
// deck" has the board download the chosen deck and puts its pictures into every part that
// shows the sermon's slides, then closes; a failed download keeps the sheet and says why. A
// download outlives the sheet: ending after "Not now" it still sets the slides, but closes only
// the sheet that started it, and only while that sheet is still open. Main queue only; the rig
// outlives the board's work, and the sign-in action outlives the sheet.
class DeckChooser final : public SheetDialog {
 public:
  DeckChooser(Studio::Rig& rig, std::shared_ptr<Studio::LibraryBoard> board,
              const Platform::Observable<SignInAction>& signInAgain, Close close, QWidget* parent);
  ~DeckChooser() override;

  static constexpr int sheetWidth = 560;
  static constexpr int listHeight = 300;
  static constexpr const char* noDecks =
      "No Quillory decks yet. Give a deck this Sunday's date in Quillory.";

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // A listed deck and its first downloaded picture.
  using Listed = std::pair<BrevaneLibrary::Deck, std::optional<std::filesystem::path>>;

  void read();
  void present();
  void makeRows();
  void useChosen();

  Studio::Rig& rig_;
  const std::shared_ptr<Studio::LibraryBoard> board_;
  const PreviewSource previews_;
  const std::shared_ptr<DeckChoice> choice_;

  // What was last read of the board and the choice.
  std::vector<Listed> listed_;
  std::string sunday_;
  bool checking_ = false;
  std::optional<std::string> chosen_;
  bool working_ = false;
  std::optional<std::string> problem_;

  // What the rows shown were made from, and the rows with their decks' ids.
  std::vector<Listed> shownList_;
  std::vector<std::pair<std::string, DeckRow*>> rows_;

  OneLineText* sundayLine_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  QLabel* empty_ = nullptr;
  QWidget* problemRow_ = nullptr;
  QLabel* problemText_ = nullptr;
  QovButton* check_ = nullptr;
  ActivitySpinner* spinner_ = nullptr;
  QovButton* use_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
