#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "BrevaneLibrary/ContentItem.h"
#include "BrevaneLibrary/Tolvara.h"
#include "BrevaneLibrary/TolvaraManifest.h"
#include "Platform/Dispatch/Cancellation.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Page/LibraryPage.h"
#include "Studio/Library/LibraryBoard.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace QovVovividir {

class LibraryColumns;

// One Tolvara pack opened on the Library page: a way back to all packs, the pack's name, how it
// stands (on this computer, or its download button) and why its last download was refused; then
// its bars. While nothing of it is downloaded the bars are the pack's listed previews, with its
// wide-screen previews above them when it has some; once downloaded they are its own pictures
// over a checkerboard. Each time the view comes on screen it asks the preview store for the
// bars, then for the wide-screen previews, one after the other, each through the page's
// fetching worker without waiting behind the covers' fetches; hiding it or its going gives the
// asking up. The scroll area holding the page outlives the view. Main queue only.
class TolvaraView final : public QWidget {
 public:
  using Previews = std::vector<BrevaneLibrary::SlidePreview>;

  TolvaraView(LibraryPage page, BrevaneLibrary::Tolvara pack, QScrollArea& scroll,
              QWidget* parent = nullptr);
  ~TolvaraView() override;
  TolvaraView(const TolvaraView&) = delete;
  TolvaraView& operator=(const TolvaraView&) = delete;

  const BrevaneLibrary::Tolvara& pack() const { return pack_; }
  const Previews& bars() const { return bars_; }
  const Previews& wide() const { return wide_; }

  // The grid of the previews, fetched at the pack's version.
  LibraryColumns* grid(const Previews& previews) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // What the board holds of the pack.
  struct Held {
    bool ready = false;
    std::optional<std::string> refusal;
    Studio::LibraryBoard::Files files;
    bool operator==(const Held&) const = default;
  };

  QWidget* header();
  void present(const Held& held);
  // The sections under the header, made again from the previews and the files.
  void showSections();
  QWidget* downloadedBars() const;
  // Hands the ask to the store on the fetching worker; the answer comes back to `arrived`.
  void fetch(bool wideOnes);
  void arrived(bool wideOnes, Previews previews);

  const LibraryPage page_;
  const BrevaneLibrary::Tolvara pack_;
  const BrevaneLibrary::ContentItem item_;
  QScrollArea& scroll_;
  Previews bars_;
  Previews wide_;
  QVBoxLayout* state_;
  QLabel* refusal_;
  QWidget* sections_ = nullptr;
  QVBoxLayout* column_;
  Held read_;
  std::optional<Held> shown_;
  Platform::Cancellation cancellation_;
  Observations observations_;
};

}  // namespace QovVovividir
