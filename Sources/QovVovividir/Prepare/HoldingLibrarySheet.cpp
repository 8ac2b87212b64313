/*
 * Sets up a fixed-size dialog that blocks its parent window and reports back through a cancel
 * function when it is dismissed.
 */
#include "QovVovividir/Prepare/HoldingLibrarySheet.h"

#include <utility>

#include "QovVovividir/Library/PickerChoice.h"
#include "QovVovividir/Live/LiveContext.h"

namespace QovVovividir {

HoldingLibrarySheet::HoldingLibrarySheet(Platform::MainQueue& main, const LiveContext& live,
                                         BrevaneContent::SignedIn library, Add add, Cancel cancel,
                                         QWidget* parent)
    : QDialog(parent),
      main_(main),
      live_(live),
      library_(std::move(library)),
      add_(std::move(add)),
      cancel_(std::move(cancel)),
      choice_(std::make_shared<PickerChoice>()) {
  setObjectName(QStringLiteral("holdingpick"));
  setWindowModality(Qt::WindowModal);
  setFixedSize(sheetWidth, sheetHeight);
}

// Ends the observations before any member is destroyed.
HoldingLibrarySheet::~HoldingLibrarySheet() { observations_.endAll(); }

QString HoldingLibrarySheet::addTitle(bool, std::size_t) { return {}; }
QString HoldingLibrarySheet::guidance(bool, std::size_t) { return {}; }

void HoldingLibrarySheet::addChosen() {}

// Escape and the window's close button come through here too, as QDialog sends both to reject().
void HoldingLibrarySheet::reject() {
  // Set before the base class hides the dialog and sends its signals, so whatever those run
  // already finds it closed.
  closed_ = true;
  QDialog::reject();
  // The function may be empty, and calling an empty one would throw.
  if (cancel_) cancel_();
}

void HoldingLibrarySheet::showShelf() {}
void HoldingLibrarySheet::present() {}
void HoldingLibrarySheet::downloaded(std::uint64_t,
                                     BrevaneWeb::WebResult<std::vector<Studio::LibraryPicture>>) {}

}  // namespace QovVovividir
