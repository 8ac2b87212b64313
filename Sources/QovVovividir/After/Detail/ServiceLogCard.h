#pragma once

#include <QWidget>

#include <memory>

#include "Studio/After/AfterBoard.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir {

class DesktopActions;

// The card that says how a service went, read from the summary of its log: a green check when
// the log holds nothing to look at, an amber warning with one line a finding when it does, and
// a grey question when there is no usable log (a summary without an opening time is none).
// "Open the log" opens the log file in the computer's application for it, and is offered only
// when the service has a log file. Main queue only.
class ServiceLogCard final : public QWidget {
 public:
  ServiceLogCard(const Studio::AfterBoard& board, const Studio::RecordedService& service,
                 std::shared_ptr<DesktopActions> desktop, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
