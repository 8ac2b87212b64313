/*
 * Turns the flow's pending question into a sheet: present() opens one when the question appears
 * and dismisses it when the question is gone. The sheet's answers go to the flow rather than
 * straight back to present().
 */
#include "QovVovividir/After/Recordings/SendAgainPresenter.h"

#include <memory>

#include "QovVovividir/Kit/Sheets/ConfirmSheet.h"

namespace QovVovividir {

SendAgainPresenter::SendAgainPresenter(QWidget& over, Studio::ClipsFlow& clips,
                                       Platform::MainQueue& main)
    : over_(over), clips_(clips) {
  auto asking = std::make_shared<bool>(false);
  observations_.follow(
      main, [this, asking] { *asking = clips_.confirmingAgain.get().has_value(); },
      [this, asking] { present(*asking); });
}

SendAgainPresenter::~SendAgainPresenter() {
  observations_.endAll();
  // The pointer is null if the sheet has already gone, and deleting null does nothing.
  delete sheet_.data();
}

void SendAgainPresenter::present(bool asking) {
  if (asking && sheet_ == nullptr) {
    const ConfirmSheet::Words words{
        QStringLiteral("Send this sermon again?"),
        QStringLiteral("Pellora would get a second copy of this sermon and make its clips, posts "
                       "and notes again."),
        QStringLiteral("Keep it as sent"),
        QStringLiteral("Send again"),
        QovButtonStyle::Kind::secondary,
        QStringLiteral("again")};
    sheet_ = new ConfirmSheet(
        words, false,
        [this] {
          // Deleted later because this runs from the sheet's own callback. sheet_ is cleared
          // before the flow is told, so a present(false) that follows finds nothing to dismiss.
          if (sheet_ != nullptr) sheet_->deleteLater();
          sheet_ = nullptr;
          clips_.keepAsSent();
        },
        [this] { clips_.sendAgain(); }, &over_);
    sheet_->open();
  } else if (!asking && sheet_ != nullptr) {
    sheet_->dismiss();
  }
}

}  // namespace QovVovividir
