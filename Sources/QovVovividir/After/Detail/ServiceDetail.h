#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir {

class DesktopActions;

// The right column of the recordings page for one service, 16 pt between its sections and at
// most 1000 pt wide, kept to the leading side. Of a service nothing was sent from: its head with
// the way into making clips (`makeClips` runs before the flow starts), how the service went and
// what the clip service makes from a sermon. Of one sermons were sent from: the smaller head,
// one card per sermon (newest sending first, the examples on the first only), then how the
// service went. It shows the service, the board and the flow as they are when it is made; the
// page makes it again when they change. Main queue only.
class ServiceDetail final : public QWidget {
 public:
  static constexpr int widest = 1000;

  ServiceDetail(Studio::ClipsFlow& clips, const Studio::RecordedService& service,
                std::function<void()> makeClips, std::shared_ptr<DesktopActions> desktop,
                QWidget* parent = nullptr);
};

}  // namespace QovVovividir
