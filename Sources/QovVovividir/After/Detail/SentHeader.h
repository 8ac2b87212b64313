#pragma once

#include <QWidget>

#include <memory>

#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir {

class DesktopActions;

// The smaller head of a service a sermon was sent from, in a row 20 pt apart: its still 240 by
// 135 pt, then its name, when it began and (when known) how long it ran, and the buttons of its
// files. Main queue only.
class SentHeader final : public QWidget {
 public:
  SentHeader(Studio::ClipsFlow& clips, const Studio::RecordedService& service,
             std::shared_ptr<DesktopActions> desktop, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
