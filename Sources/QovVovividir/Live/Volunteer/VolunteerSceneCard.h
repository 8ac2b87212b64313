#pragma once

#include <string>

#include <QString>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Controls/HoverButton.h"
#include "StreamBase/SceneID.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class FeedImage;
class OneLineText;

// One scene of the volunteer's grid: the scene's still, refreshed every second while the card
// is on screen, over its illustration, its name (its type when it has none) on one line cut at
// its end and, for the cards 1 to 9, the key cap of its number, all on the layer-row card. A
// red 3 pt frame lies over the card while the scene is on air. The whole card takes the click;
// its parts only show. Named "volunteer.scene.<number>" and read by its title.
class VolunteerSceneCard final : public HoverButton {
 public:
  // The scene's number counts from 1; `aspect` is the programme canvas's width over its height.
  // The rig outlives the card.
  VolunteerSceneCard(Platform::MainQueue& main, Studio::Rig& rig, int number,
                     const StreamBase::SceneID& scene, const QString& title,
                     const std::string& type, double aspect, QWidget* parent = nullptr);

  const StreamBase::SceneID& scene() const { return scene_; }
  // The card's width, from which the still's height follows at the canvas's shape.
  void setCardWidth(int width);
  void setOnAir(bool onAir);
  bool isOnAir() const { return onAir_; }
  // The title as the card draws it at its present width.
  QString drawnTitle() const;
  FeedImage& still() const { return *still_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  const StreamBase::SceneID scene_;
  const double aspect_;
  FeedImage* still_;
  OneLineText* title_;
  QWidget* frame_;
  bool onAir_ = false;
};

}  // namespace QovVovividir
