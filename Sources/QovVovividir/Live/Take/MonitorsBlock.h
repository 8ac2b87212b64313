#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

class Badge;
class MonitorView;
class OneLineText;

// The top of the live screen's middle column: the Next monitor, the Take column and the Live
// monitor in one row, each monitor under a header with its side's badge and the name of the
// scene it shows. The Live side reads "LIVE" on red with a red frame while a service runs,
// "Not live yet" on grey with a hairline frame otherwise, and says so when this computer only
// records. While the layer list shows the Next scene, the Next monitor carries the owner's
// placement overlay over its picture. It keeps nothing of its own; the rig outlives it.
class MonitorsBlock : public QWidget {
 public:
  // Makes the overlay through which the Next scene's layers are placed; the monitor owns it
  // and keeps it over its picture.
  using NextOverlay = std::function<QWidget*()>;

  MonitorsBlock(Platform::MainQueue& main, Studio::Rig& rig, bool compact,
                NextOverlay nextOverlay = {}, QWidget* parent = nullptr);

  MonitorView& nextMonitor() const { return *next_.monitor; }
  MonitorView& liveMonitor() const { return *live_.monitor; }

 private:
  struct Pane {
    Badge* side = nullptr;
    Badge* recordingOnly = nullptr;
    OneLineText* scene = nullptr;
    MonitorView* monitor = nullptr;
  };
  // What the block shows, read from the studio.
  struct Shown {
    bool live = false;
    std::optional<std::string> recordingOnly;
    std::string recordingOnlyHelp;
    std::string nextName;
    std::string liveName;
    bool placing = false;
  };

  QWidget* pane(Platform::MainQueue& main, const StreamBase::RenderTarget& target, Pane& parts);
  void read();
  void present();

  Studio::Rig& rig_;
  NextOverlay nextOverlay_;
  Pane next_;
  Pane live_;
  Shown shown_;
  Observations observations_;
};

}  // namespace QovVovividir
