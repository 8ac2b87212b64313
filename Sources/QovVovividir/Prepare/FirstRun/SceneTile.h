#pragma once

#include <QWidget>

#include <string>

#include "StreamBase/SceneID.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class OneLineText;
class PartStill;

// One scene of the first run's review: its still, its name and what it shows, each on one line
// cut at its end, on a panel card. Named "firstrun.scene.<scene id>". The rig outlives it.
class SceneTile final : public QWidget {
 public:
  SceneTile(Studio::Rig& rig, const StreamBase::SceneID& scene, QWidget* parent = nullptr);

  void setName(const std::string& name);
  void setSummary(const std::string& summary);
  PartStill& still() const { return *still_; }
  const OneLineText& name() const { return *name_; }
  const OneLineText& summary() const { return *summary_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PartStill* still_;
  OneLineText* name_;
  OneLineText* summary_;
};

}  // namespace QovVovividir
