#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Library/Page/LibraryPage.h"
#include "QovVovividir/Library/Page/LibraryState.h"
#include "QovVovividir/Library/Page/Look.h"
#include "Studio/Library/CountdownShelf.h"
#include "Studio/Library/LibraryBoard.h"

class QScrollArea;
class QVBoxLayout;

namespace QovVovividir {

class PictureSheet;

// The Library page ("library"): its header, the strip of tabs and the chosen tab's body in one
// scrolled column at most `widest` wide, and the picture sheet while the page's state looks at
// a picture. Each time it comes on screen it checks the library for changes and then refreshes
// the countdown shelf; hidden before the check ends, it leaves the check running and refreshes
// nothing. It keeps one fresh page state for as long as it lives. Main queue only.
class LibraryView final : public QWidget {
 public:
  struct Inputs {
    Platform::MainQueue& main;
    std::shared_ptr<Studio::LibraryBoard> board;
    std::shared_ptr<Studio::CountdownShelf> countdowns;
    // None where items cannot be used in a scene or on Next.
    Studio::Rig* rig = nullptr;
    const Platform::Observable<SignInAction>& signInAgain;
  };
  // Makes a tab's body, for the page to own; made again each time its tab is chosen.
  using Body = std::function<QWidget*(const LibraryPage&)>;
  // A tab without a body shows an empty one.
  using Bodies = std::map<LibraryState::Tab, Body>;

  static constexpr int widest = 1760;

  explicit LibraryView(Inputs inputs, Bodies bodies = {}, QWidget* parent = nullptr);
  ~LibraryView() override;
  LibraryView(const LibraryView&) = delete;
  LibraryView& operator=(const LibraryView&) = delete;

  const LibraryPage& page() const { return page_; }
  LibraryState& state() const { return *page_.state; }
  // The body of the chosen tab, and the picture sheet while one is up.
  QWidget* body() const { return body_; }
  PictureSheet* sheet() const { return sheet_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void showBody(LibraryState::Tab tab);
  void present(const std::optional<Look>& look);
  void checkThenSync();

  const LibraryPage page_;
  const Bodies bodies_;
  QScrollArea* scroll_;
  QVBoxLayout* bodySlot_;
  QPointer<QWidget> body_;
  std::optional<LibraryState::Tab> bodyTab_;
  QPointer<PictureSheet> sheet_;
  std::string sheetID_;
  // Held while the check started on showing may still refresh the shelf.
  std::shared_ptr<bool> continuation_;
  LibraryState::Tab tab_ = LibraryState::Tab::packs;
  std::optional<Look> looking_;
  Observations observations_;
};

}  // namespace QovVovividir
