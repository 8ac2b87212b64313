#pragma once

#include <QWidget>

#include <functional>
#include <unordered_set>
#include <vector>

#include "StreamBase/SceneID.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class ScenePickTile;
class WrappedText;

// The wizard's scenes page: "All" ("pickscenes.all") and "None" ("pickscenes.none"), a tile
// per scene of the show in its order ("pickscenes." + the 1-based place) that turns the scene
// on and off, and a line saying whether anything changes on air. The set is the wizard's: the
// page starts from it and hands every change back.
class WhereToPage final : public QWidget {
 public:
  using Scenes = std::unordered_set<StreamBase::SceneID>;

  WhereToPage(const Studio::Rig& rig, Scenes chosen, std::function<void(const Scenes&)> changed,
              QWidget* parent = nullptr);

  static constexpr int columns = 5;
  static constexpr int spacing = 12;

 private:
  void choose(Scenes chosen);

  std::vector<StreamBase::SceneID> order_;
  std::vector<ScenePickTile*> tiles_;
  WrappedText* line_;
  Scenes chosen_;
  const std::function<void(const Scenes&)> changed_;
};

}  // namespace QovVovividir
