#pragma once

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Prepare/Page/PrepareCard.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class AutomaticRow;
class ThisSundayModel;

// The panel "On Sunday, by itself": the three prompts the studio gives around the service time
// (the countdown on air, the question to go live, the reminder to stop), each switched on or off
// with its minutes, and the note that nothing goes live by itself. Every value is the plan's,
// read again at each change of it and written back at once; the studio acts on them whether or
// not the panel is shown. The times are worked out at the screen's clock. Main queue only; the
// rig and the model outlive the panel.
class AutomaticCard final : public PrepareCard {
 public:
  AutomaticCard(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent = nullptr);

  static constexpr const char* note =
      "Tessary has to be open. It never goes live by itself: you press Go live.";

 private:
  void read();

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  AutomaticRow* countdown_;
  AutomaticRow* goLive_;
  AutomaticRow* remind_;
  Observations observations_;
};

}  // namespace QovVovividir
