#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "StreamBase/SourceID.h"

class QLabel;
class QVBoxLayout;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class SoundRow;

// What viewers hear: a header ("Sound viewers hear") with the programme's loudness word ("—"
// until the health board's first judgement), then one level row per sound input and running web
// page, in the studio's order. A web page's row carries a switch ("Viewers hear this page")
// that turns its sound on or off through the studio's inputs. Levels are not announced, so the
// owner calls `refresh` on its schedule; the rows are made again only when the lines themselves
// change. The rig outlives the block. Main queue only.
class SoundBlock final : public QWidget {
 public:
  SoundBlock(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent = nullptr);

  // Reads the levels and the pages' sound switches again.
  void refresh();

  static constexpr const char* onTitle = "Viewers hear this page";

 private:
  // What makes a row: a change of any of these makes the rows again.
  struct Shown {
    StreamBase::SourceID id;
    std::string name;
    bool page = false;
    bool operator==(const Shown&) const = default;
  };

  void setSound(const StreamBase::SourceID& id, bool on);
  void rebuild(std::vector<Shown> lines);

  Studio::Rig& rig_;
  QLabel* loudness_;
  QVBoxLayout* rows_;
  std::vector<Shown> shown_;
  std::vector<SoundRow*> rowWidgets_;
  Observations observations_;
};

}  // namespace QovVovividir
