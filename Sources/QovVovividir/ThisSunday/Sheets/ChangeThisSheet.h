#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SceneID.h"

namespace Studio {
class Rig;
}  // namespace Studio

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace QovVovividir {

class PartStill;

// The sheet behind a card's "Change this": "What viewers see in " and the part's name (or "this
// part" once it has left the show), its still, and a switch a layer ("sunday.change.<line id>")
// choosing whether the layer shows at once when the part is taken. Each switch acts at once and
// is drawn again from the part as the studio holds it, so a refused change springs back; "Done"
// ("sunday.change.done"), Escape and the window's close all end in `close`, once. Window-modal,
// 480 pt wide. Main queue only; the rig outlives the sheet.
class ChangeThisSheet final : public QDialog {
 public:
  ChangeThisSheet(Studio::Rig& rig, StreamBase::SceneID part, std::function<void()> close,
                  QWidget* parent = nullptr);
  ~ChangeThisSheet() override;

  // The switches shown, in the summary's order.
  const std::vector<QCheckBox*>& switches() const { return switches_; }

  static constexpr const char* explanation =
      "Ticked things show when the part is taken. The rest wait until you press them on Live.";

 private:
  struct Line {
    std::string id;
    std::string title;
    std::string detail;
    StreamBase::LayerID layer;
    bool shown = false;
    bool operator==(const Line&) const = default;
  };

  void read();
  void present();

  Studio::Rig& rig_;
  const StreamBase::SceneID part_;
  QLabel* heading_;
  QVBoxLayout* switchColumn_;
  std::vector<QCheckBox*> switches_;
  std::vector<QWidget*> switchRows_;
  std::string name_;
  bool found_ = false;
  std::vector<Line> lines_;
  std::vector<std::string> shownIDs_;
  Observations observations_;
};

}  // namespace QovVovividir
