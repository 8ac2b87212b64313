#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Layers/LayerItem.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class HoldToEndButton;
class LiveModel;
class QovButton;

// The volunteer's two rows of big buttons. The first: the hold slide on and back, queueing the
// hold slide, the music break on and back, then "Go live" (which asks the window for the go-live
// sheet) before the service or the hold-to-end button during it. The second: showing, queueing
// and clearing the live scene's lower third, then Take while something waits for it. Each
// button is one call on the studio; titles, presence and dimming follow the switcher, the
// listed scene's first hold-slide and lower-third rows and the service. The rig and the model
// outlive the rows.
class VolunteerControls final : public QWidget {
 public:
  VolunteerControls(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                    QWidget* parent = nullptr);

 private:
  // What the rows show, read from the studio.
  struct Shown {
    bool holding = false;
    bool musicBreakOn = false;
    std::optional<std::string> liveName;
    std::string musicBreakReturn;
    std::optional<Studio::LayerItem> holdRow;
    std::optional<Studio::LayerItem> lowerThirdRow;
    bool queued = false;
    std::string lowerThirdWord;
    bool live = false;
  };

  void read();
  void present();

  Studio::Rig& rig_;
  QovButton* hold_;
  QovButton* queueHold_;
  QovButton* musicBreak_;
  HoldToEndButton* end_;
  QovButton* goLive_;
  QovButton* show_;
  QovButton* queue_;
  QovButton* clear_;
  QovButton* take_;
  Shown shown_;
  Observations observations_;
};

}  // namespace QovVovividir
