#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QScrollArea>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "StreamBase/SceneID.h"

class QGridLayout;

namespace Studio {
class Rig;
class Switcher;
}  // namespace Studio

namespace QovVovividir {

class VolunteerSceneCard;

// Every scene of the show as a card, in the order of service, in as many columns of at least
// 200 pt (12 pt apart) as the width holds, scrolled up and down in a column 440 pt wide. One
// press takes the pressed scene on air with the current transition. The cards follow the show
// and the scene on air. The rig outlives the grid.
class VolunteerSceneGrid final : public QScrollArea {
 public:
  static constexpr int wide = 440;
  static constexpr int leastColumn = 200;
  static constexpr int gap = 12;

  VolunteerSceneGrid(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent = nullptr);

  // How many columns of at least `leastColumn` fit in the width, never fewer than one.
  static int columnsFor(int across);
  int columns() const { return columns_; }
  const std::vector<VolunteerSceneCard*>& cards() const { return cards_; }

  // Puts the scene in Next and takes it, but only when Next then holds that scene: a refused
  // put-in-Next would otherwise take whatever waited in Next.
  static void take(Studio::Switcher& switcher, const StreamBase::SceneID& scene);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Shown {
    StreamBase::SceneID id;
    std::string name;
    std::string type;
    bool operator==(const Shown&) const = default;
  };

  void read();
  void rebuild();
  void place();

  Platform::MainQueue& main_;
  Studio::Rig& rig_;
  QWidget* sheet_;
  QGridLayout* grid_;
  std::vector<Shown> scenes_;
  std::vector<Shown> built_;
  std::optional<StreamBase::SceneID> onAir_;
  std::vector<VolunteerSceneCard*> cards_;
  int columns_ = 0;
  Observations observations_;
};

}  // namespace QovVovividir
