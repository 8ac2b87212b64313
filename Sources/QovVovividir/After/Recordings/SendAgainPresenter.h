#pragma once

#include <QPointer>
#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Kit/Sheets/ConfirmSheet.h"
#include "Studio/After/ClipsFlow.h"

namespace QovVovividir {

// Asks "Send this sermon again?" over `over` for as long as the flow waits for that answer.
// "Keep it as sent", Escape and closing the sheet keep the sermon as sent; "Send again" asks
// the flow to send it again, and the sheet goes once the flow has started over (which clears
// the question). Main queue only.
class SendAgainPresenter {
 public:
  SendAgainPresenter(QWidget& over, Studio::ClipsFlow& clips, Platform::MainQueue& main);
  ~SendAgainPresenter();
  SendAgainPresenter(const SendAgainPresenter&) = delete;
  SendAgainPresenter& operator=(const SendAgainPresenter&) = delete;

  // The sheet while it is shown; null otherwise.
  ConfirmSheet* sheet() const { return sheet_; }

 private:
  void present(bool asking);

  QWidget& over_;
  Studio::ClipsFlow& clips_;
  QPointer<ConfirmSheet> sheet_;
  Observations observations_;
};

}  // namespace QovVovividir
