#pragma once

#include <QWidget>

#include <string>

#include "SceneCore/Scene/Model/Scene.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class ClampedText;
class OneLineText;
class PartStill;
class QovButton;
class ThisSundayModel;

// One part's card on the "What people see" step, 8 pt between its pieces: the part's still;
// its name with "Looks right" ("sunday.people.<place>.right"), filled while ticked; what is on
// screen in at most two lines; what is heard; and "Change this" ("sunday.people.<place>.change"),
// which asks the screen for the part's change-this sheet. The card is outlined in the selection
// colour while its part is the selected one. It belongs to one part, whose still it keeps while
// it stands; the step hands it what to show at every change. Main queue only; the rig and the
// model outlive the card.
class PeopleCard final : public QWidget {
 public:
  struct Shown {
    // The part as read, which a tick marks.
    SceneCore::Scene part;
    // Its place in the order of service from 0.
    int position = 0;
    bool looksRight = false;
    bool selected = false;
    std::string onScreen;
    std::string sound;
  };

  PeopleCard(Studio::Rig& rig, ThisSundayModel& model, const StreamBase::SceneID& part,
             QWidget* parent = nullptr);

  void present(const Shown& shown);

  PartStill& still() const { return *still_; }
  QovButton& tick() const { return *tick_; }
  QovButton& change() const { return *change_; }
  const ClampedText& onScreen() const { return *onScreen_; }
  const OneLineText& sound() const { return *sound_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Studio::Rig& rig_;
  PartStill* still_;
  OneLineText* name_;
  QovButton* tick_;
  ClampedText* onScreen_;
  OneLineText* sound_;
  QovButton* change_;
  Shown shown_;
};

}  // namespace QovVovividir
