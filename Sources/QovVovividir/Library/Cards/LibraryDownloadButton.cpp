/*
 * Offers a download for the items that are not ready and, beside it, a way to sign in again. The
 * observation runs in two halves: `read` reduces the board to four flags in `read_`, and `show`
 * puts those flags on the widgets without looking at the board. A press goes the other way,
 * handing the board a freshly gathered list; the widget keeps no progress of its own.
 */
#include "QovVovividir/Library/Cards/LibraryDownloadButton.h"

#include <QHBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Library/Cards/IconLabel.h"
#include "QovVovividir/Library/Page/SignInAgain.h"
#include "Studio/Library/LibraryBoard.h"

namespace QovVovividir {

namespace {

using BrevaneLibrary::ContentItem;
using BrevaneLibrary::DownloadState;

}  // namespace

LibraryDownloadButton::LibraryDownloadButton(Platform::MainQueue& main, Studio::LibraryBoard& board,
                                             std::vector<ContentItem> items, const std::string& id,
                                             const Platform::Observable<SignInAction>& signInAgain,
                                             QWidget* parent)
    : QWidget(parent),
      board_(board),
      items_(std::move(items)),
      button_(new QovButton("Download", QovButtonStyle{QovButtonStyle::Kind::secondary, 36, false},
                            this)),
      signIn_(new QWidget(this)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  button_->setObjectName(QString::fromStdString(id));
  // A box of its own around the sign-in button, which shows and hides itself with the action
  // while the box follows the refusals.
  auto* box = new QHBoxLayout(signIn_);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(new SignInAgain(main, signInAgain));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(button_);
  row->addWidget(signIn_);
  // The items to fetch are read at the press: the board may have downloaded some since.
  QObject::connect(button_, &QAbstractButton::clicked, this, [this] { board_.download(needed()); });
  observations_.follow(
      main, [this] { read_ = read(); }, [this] { show(read_); });
}

std::vector<ContentItem> LibraryDownloadButton::needed() const {
  std::vector<ContentItem> needed;
  for (const ContentItem& item : items_) {
    // Anything but ready counts, so an item with an update is fetched as well as one never
    // downloaded.
    if (board_.state(item) != DownloadState::ready) needed.push_back(item);
  }
  return needed;
}

LibraryDownloadButton::Shown LibraryDownloadButton::read() const {
  Shown shown;
  const auto& downloading = board_.downloading.get();
  const auto& refusals = board_.refusals.get();
  const bool offline = board_.isOffline.get();
  const std::vector<ContentItem> wanted = needed();
  shown.offered = !wanted.empty() && !offline;
  // An item with an update is also in `wanted`: of three items ready, outdated and absent, the
  // button reads "Update" and a press fetches the last two.
  shown.update = std::any_of(items_.begin(), items_.end(), [&](const ContentItem& item) {
    return board_.state(item) == DownloadState::updateAvailable;
  });
  // Only wanted items count here: a download noted for an item that is already ready does not
  // disable the button.
  shown.downloading = std::any_of(wanted.begin(), wanted.end(), [&](const ContentItem& item) {
    return downloading.contains(item.key());
  });
  // All the items are searched, and the library being out of reach plays no part, so the sign-in
  // box can show while the download button is hidden.
  shown.signIn = std::any_of(items_.begin(), items_.end(), [&](const ContentItem& item) {
    const auto refusal = refusals.find(item.key());
    return refusal != refusals.end() && refusal->second.kind == BrevaneWeb::Problem::Kind::signIn;
  });
  return shown;
}

void LibraryDownloadButton::show(const Shown& shown) {
  IconLabel{shown.update ? "Update" : "Download", "arrow.down.to.line"}.applyTo(*button_);
  button_->setEnabled(!shown.downloading);
  button_->setVisible(shown.offered);
  signIn_->setVisible(shown.signIn);
}

}  // namespace QovVovividir
