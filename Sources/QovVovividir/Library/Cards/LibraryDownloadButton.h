#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "BrevaneLibrary/ContentItem.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"

namespace Studio {
class LibraryBoard;
}

namespace QovVovividir {

class QovButton;

// The download button of an item or a group of items: "Download", or "Update" when one of them
// has a newer version, for the items not on this computer yet, one after another. It is
// absent when every item is here or the library is out of reach, and disabled while any of
// those items downloads; the board tells the progress and the refusals. A "Sign in again"
// follows it while one of the items was refused for want of a sign-in. The button is named
// `id`. The board and the window's sign-in action outlive the widget. Main queue only.
class LibraryDownloadButton final : public QWidget {
 public:
  LibraryDownloadButton(Platform::MainQueue& main, Studio::LibraryBoard& board,
                        std::vector<BrevaneLibrary::ContentItem> items, const std::string& id,
                        const Platform::Observable<SignInAction>& signInAgain,
                        QWidget* parent = nullptr);

 private:
  struct Shown {
    bool offered = false;
    bool update = false;
    bool downloading = false;
    bool signIn = false;
    bool operator==(const Shown&) const = default;
  };

  // The items that are not ready, in their order.
  std::vector<BrevaneLibrary::ContentItem> needed() const;
  Shown read() const;
  void show(const Shown& shown);

  Studio::LibraryBoard& board_;
  const std::vector<BrevaneLibrary::ContentItem> items_;
  QovButton* button_;
  QWidget* signIn_;
  Shown read_;
  Observations observations_;
};

}  // namespace QovVovividir
