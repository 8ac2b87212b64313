#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Files/Url.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Picker/EmptyShelfWords.h"
#include "Studio/Library/LibraryBoard.h"

class QLabel;

namespace QovVovividir {

class QovButton;

// What a picker shows for a shelf with nothing to list: why ("librarypick.empty"), and, when
// the shelf's listing holds nothing at all and the web app's address is known, the button
// ("librarypick.make") that opens the shelf's page of the web app in the browser. It follows
// the board's listings and pictures, so it changes as soon as a check brings them. Main queue
// only.
class EmptyShelf final : public QWidget {
 public:
  EmptyShelf(Platform::MainQueue& main, std::shared_ptr<Studio::LibraryBoard> board,
             Studio::LibraryShelf shelf, std::optional<Platform::Url> webURL,
             QWidget* parent = nullptr);

  const EmptyShelfWords& words() const { return words_; }

 private:
  void present(const EmptyShelfWords& words);

  const std::shared_ptr<Studio::LibraryBoard> board_;
  const Studio::LibraryShelf shelf_;
  const std::optional<Platform::Url> webURL_;
  QLabel* sentence_;
  QovButton* button_ = nullptr;
  EmptyShelfWords words_;
  Observations observations_;
};

}  // namespace QovVovividir
