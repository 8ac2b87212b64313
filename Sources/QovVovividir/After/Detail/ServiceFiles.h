#pragma once

#include <QWidget>

#include <memory>

#include "Studio/After/RecordedService.h"

namespace QovVovividir {

class DesktopActions;

// The buttons of a service's recording files, in a row 8 pt apart: one that plays each part in
// the computer's application for it ("Play", or "Play part <n>" when there are several),
// disabled while that part is being recorded, and "Show in the file manager", which shows all
// the parts selected, in part order. A file gone since the scan is still handed on: the desktop
// says so itself. Main queue only.
class ServiceFiles final : public QWidget {
 public:
  ServiceFiles(const Studio::RecordedService& service, std::shared_ptr<DesktopActions> desktop,
               QWidget* parent = nullptr);
};

}  // namespace QovVovividir
