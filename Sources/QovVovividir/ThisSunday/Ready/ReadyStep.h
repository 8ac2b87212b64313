#pragma once

#include <QWidget>

#include <array>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/ThisSunday/Ready/ReadyWords.h"

class QLineEdit;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class AutomaticCard;
class ReadyStatusPanel;
class ReadySummaryRow;
class ThisSundayModel;

// The This Sunday screen's last step, a last look before Live: whether anything still needs
// fixing (with the way back to the check list), the week in five lines each with the way back to
// its step, the prompts the studio gives on Sunday by itself, and who to call when it goes
// wrong.
//
// Everything is read from the studio at each change of what it shows; the step has no timer of
// its own. The who-to-call text is the plan's, loaded each time the step is shown and written
// back as typed when Return is pressed and when the step is hidden or goes. Main queue only;
// the rig and the model outlive the step.
class ReadyStep final : public QWidget {
 public:
  ReadyStep(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent = nullptr);
  ~ReadyStep() override;
  ReadyStep(const ReadyStep&) = delete;
  ReadyStep& operator=(const ReadyStep&) = delete;

  static constexpr const char* whoToCallPlaceholder =
      "Name and phone number, printed on Sunday at a glance";

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct Read {
    ReadyWords::Status status;
    std::vector<ReadyWords::Line> summary;
  };

  void read();
  void present();
  ReadyWords::Week week() const;
  void load();
  void save();

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  Read read_;

  ReadyStatusPanel* status_;
  std::array<ReadySummaryRow*, 5> lines_{};
  AutomaticCard* automatic_;
  QLineEdit* whoToCall_;

  Observations observations_;
};

}  // namespace QovVovividir
