#pragma once

#include <QString>

#include <optional>

#include "QovVovividir/Components/HoverButton.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir {

class FramePicture;

// A recorded service on the choose page: its still, marked when chosen and tagged ("Recording
// now", "Sent to Pellora", "3 parts"), its name, day and time, and a last line on its length or
// sending. Pressing it chooses the service's main part. Dimmed while it records, yet still
// pressable: the flow answers that choice. Main queue only.
class ServiceCard final : public HoverButton {
 public:
  ServiceCard(Studio::ClipsFlow& clips, const Studio::RecordedService& service, bool chosen,
              QWidget* parent = nullptr);

  bool isChosen() const { return chosen_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const bool chosen_;
};

}  // namespace QovVovividir
