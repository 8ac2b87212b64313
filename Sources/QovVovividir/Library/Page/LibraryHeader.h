#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Page/LibraryState.h"
#include "Studio/Library/LibraryBoard.h"

class QLineEdit;

namespace QovVovividir {

class ActivitySpinner;
class OneLineText;
class QovButton;

// The top row of the Library page: its title, the message of the last use ("library.used"), a
// spinner while the library is checked, the button that tells whether the library is online and
// checks it for changes ("library.check", idle while a check runs) and the page's search field
// ("library.search"). Main queue only.
class LibraryHeader final : public QWidget {
 public:
  LibraryHeader(Platform::MainQueue& main, std::shared_ptr<Studio::LibraryBoard> board,
                std::shared_ptr<LibraryState> state, QWidget* parent = nullptr);

  static constexpr int searchWidth = 260;
  // The maker's sentence for a failed check may be of any length: past this the check button
  // cuts it, so that it never pushes the search field off the page.
  static constexpr int checkWidest = 520;

 private:
  struct Shown {
    bool checking = false;
    bool offline = false;
    std::optional<std::string> note;
    std::optional<std::string> used;
    std::string search;
  };

  void show(const Shown& shown);

  const std::shared_ptr<Studio::LibraryBoard> board_;
  const std::shared_ptr<LibraryState> state_;
  OneLineText* used_;
  ActivitySpinner* spinner_;
  QovButton* check_;
  QLineEdit* search_;
  Shown shown_;
  Observations observations_;
};

}  // namespace QovVovividir
