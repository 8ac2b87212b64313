#pragma once

#include <optional>

#include "QovVovividir/After/Clips/Choose/ChooseWords.h"
#include "QovVovividir/Kit/Controls/HoverButton.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir {

class FramePicture;
class OneLineText;

// A recorded service on the choose page: its still, marked when chosen and tagged ("Recording
// now", "Sent to Pellora", "3 parts"), its name, day and time, and a last line on its length or
// sending. Pressing it chooses the service's main part. Dimmed while it records, yet still
// pressable: the flow answers that choice. Its object name is "clips.card." followed by the
// service's id; assistive technologies read the chosen card's description as "selected".
// Every card is as tall as any other at the same width, whatever it says: the marks lie over
// the still and each text keeps to one line. Main queue only.
class ChooseCard final : public HoverButton {
 public:
  ChooseCard(Studio::ClipsFlow& clips, Studio::RecordedService service, bool chosen,
             QWidget* parent = nullptr);

  // Shows the flow as it is now: whether this card is the chosen one, its tag and last line,
  // and the still of the part a press would choose. What did not change is left as it is, so
  // the still is read again only when its file or time moved.
  void present(bool chosen);

  const Studio::RecordedService& service() const { return service_; }
  bool isChosen() const { return chosen_; }
  const FramePicture& still() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  class MarkedStill;

  Studio::ClipsFlow& clips_;
  const Studio::RecordedService service_;
  MarkedStill* still_;
  OneLineText* line_;
  bool chosen_ = false;
  std::optional<ChooseWords::Tag> tag_;
};

}  // namespace QovVovividir
