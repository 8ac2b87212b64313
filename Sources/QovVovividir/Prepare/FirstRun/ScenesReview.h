#pragma once

#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "StreamBase/SceneID.h"

class QGridLayout;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class SceneTile;

// The first run's last step: "Your scenes", a line on what a scene is, and one tile for each
// scene of the show in the order of service, three to a row. It follows the show: a tile stays
// while its scene does (its still keeps its preview) and takes the scene's new name and summary.
// Main queue only; the rig outlives it.
class ScenesReview final : public QWidget {
 public:
  explicit ScenesReview(Studio::Rig& rig, QWidget* parent = nullptr);

  static constexpr int columns = 3;

  // The tiles in the order shown.
  std::vector<SceneTile*> tiles() const;

 private:
  struct Listed {
    StreamBase::SceneID id;
    std::string name;
    std::string summary;
    bool operator==(const Listed&) const = default;
  };

  void read();
  void present();

  Studio::Rig& rig_;
  QGridLayout* grid_;
  std::vector<Listed> listed_;
  std::vector<StreamBase::SceneID> placed_;
  std::map<StreamBase::SceneID, SceneTile*> tiles_;
  Observations observations_;
};

}  // namespace QovVovividir
