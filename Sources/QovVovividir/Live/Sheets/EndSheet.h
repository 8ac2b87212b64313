#pragma once

#include "QovVovividir/Kit/Sheets/ConfirmSheet.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

// "End the stream?": the live window's end question, asked for what runs whenever it is drawn,
// with a red "End" that ends the service through the session and closes at once (the stream and
// the recording stop in the background).
class EndSheet : public ConfirmSheet {
 public:
  // The studio outlives the sheet.
  EndSheet(Studio::Rig& rig, Close close, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ask();

  Studio::Rig& rig_;
  // The words last set, so that a drawing that finds them unchanged lays nothing out again.
  QString asked_;
  QString keep_;
};

}  // namespace QovVovividir
