#pragma once

#include "QovVovividir/Kit/Sheets/ConfirmSheet.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

// "Get ready for the next service?": the recording ends and a new one, "Next service", starts
// while the stream stays connected; nothing happens when no service is live. It closes at once
// without waiting for the new recording.
class NextServiceSheet : public ConfirmSheet {
 public:
  // The studio outlives the sheet.
  NextServiceSheet(Studio::Rig& rig, Close close, QWidget* parent = nullptr);

 private:
  void next();

  Studio::Rig& rig_;
};

}  // namespace QovVovividir
