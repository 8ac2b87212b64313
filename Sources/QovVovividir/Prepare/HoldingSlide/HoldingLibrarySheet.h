#pragma once

#include <QDialog>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "Studio/Library/LibraryShelf.h"

namespace Platform {
class MainQueue;
}  // namespace Platform

class QLabel;
class QVBoxLayout;

namespace QovVovividir {

class LibraryAlbumPicker;
class QovButton;
struct LiveContext;
struct PickerChoice;

// The sheet in which the operator picks pictures of the church's library for the Holding slide
// ("holdingpick"): window-modal, 880 × 720, 24 pt in from every side. "Add pictures to the
// Holding slide" over where they come from; the shelves' tabs; the album picker (4 columns);
// while a download has failed, its sentence ("holdingpick.problem") and "Sign in again"; the
// guidance line, "Cancel" ("holdingpick.cancel", Escape) and the add button ("holdingpick.add",
// Return while it is enabled), titled by the choice.
//
// Adding downloads what is not on this computer yet and hands `add` the chosen pictures' files
// once, in the order they were chosen (a whole album in its own order), those without a file
// left out. A failed download keeps the sheet and its choices, and says why. Another shelf
// starts the choice afresh. Once the sheet is cancelled or closed, a download still answering
// hands nothing over: what the operator cancelled never reaches the slide. Main queue only; the
// main queue and the context outlive the sheet.
class HoldingLibrarySheet final : public QDialog {
 public:
  using Add = std::function<void(std::vector<std::filesystem::path>)>;
  using Cancel = std::function<void()>;

  HoldingLibrarySheet(Platform::MainQueue& main, const LiveContext& live,
                      BrevaneContent::SignedIn library, Add add, Cancel cancel,
                      QWidget* parent = nullptr);
  ~HoldingLibrarySheet() override;

  // The add button's title and the guidance line for a choice.
  static QString addTitle(bool whole, std::size_t chosen);
  static QString guidance(bool whole, std::size_t chosen);
  // The files of the pictures in their order, those without a file left out.
  static std::vector<std::filesystem::path> filesOf(
      const std::vector<Studio::LibraryPicture>& pictures);

  // What the add button does: nothing while nothing is chosen or a download runs.
  void addChosen();
  // Escape, the window's close and "Cancel": the sheet goes down, then `cancel` runs.
  void reject() override;

  Platform::Observable<Studio::LibraryShelf>& shelf() { return shelf_; }
  PickerChoice& choice() const { return *choice_; }
  LibraryAlbumPicker& picker() const { return *picker_; }
  const std::optional<std::string>& problem() const { return problem_; }
  bool fetching() const { return fetching_; }
  QovButton& addButton() const { return *addButton_; }
  QovButton& cancelButton() const { return *cancelButton_; }

  static constexpr int sheetWidth = 880;
  static constexpr int sheetHeight = 720;
  static constexpr int columns = 4;

 private:
  // A new picker for the shelf shown, the choice started afresh.
  void showShelf();
  void present();
  // Whether the add button may act: something chosen, no download running, the sheet open.
  bool addable() const;
  void downloaded(std::uint64_t number,
                  BrevaneWeb::WebResult<std::vector<Studio::LibraryPicture>> answer);

  Platform::MainQueue& main_;
  const LiveContext& live_;
  const BrevaneContent::SignedIn library_;
  const Add add_;
  const Cancel cancel_;
  Platform::Observable<Studio::LibraryShelf> shelf_{Studio::LibraryShelf::backgrounds};
  std::shared_ptr<PickerChoice> choice_;
  std::optional<std::string> problem_;
  bool fetching_ = false;
  // Each download's number; an answer of any other number, or after the sheet closed, is not
  // used.
  std::uint64_t download_ = 0;
  bool closed_ = false;

  QVBoxLayout* column_ = nullptr;
  LibraryAlbumPicker* picker_ = nullptr;
  QWidget* problemRow_ = nullptr;
  QLabel* problemText_ = nullptr;
  QLabel* guidance_ = nullptr;
  QovButton* cancelButton_ = nullptr;
  QovButton* addButton_ = nullptr;
  Observations observations_;
  // Those of the present shelf's choice, ended with it.
  Observations choosing_;
};

}  // namespace QovVovividir
