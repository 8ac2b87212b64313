#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir {

class DesktopActions;

// What there is to know of a service nothing was sent from yet, 12 pt apart: its name and when
// it began; notes on its length (or that it is still being recorded), where its files are and
// that nothing was sent; "Make clips from this recording", available only when the flow can
// make clips of it, which runs `makeClips` and starts the flow with the service's main part;
// then the buttons of its files. Main queue only.
class ServiceFacts final : public QWidget {
 public:
  ServiceFacts(Studio::ClipsFlow& clips, const Studio::RecordedService& service,
               std::function<void()> makeClips, std::shared_ptr<DesktopActions> desktop,
               QWidget* parent = nullptr);
};

}  // namespace QovVovividir
