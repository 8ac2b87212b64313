#pragma once

#include <QWidget>

#include <string>
#include <unordered_map>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/ThisSunday/People/PeopleCard.h"
#include "StreamBase/SceneID.h"
#include "Studio/Setup/PartSummary.h"

namespace Studio {
class Rig;
}  // namespace Studio

class QGridLayout;
class QScrollArea;

namespace QovVovividir {

class OneLineText;
class PeopleCard;
class ThisSundayModel;

// The This Sunday screen's "What people see" step: how many parts are ticked as looking right
// ("sunday.people.count", "3 of 7 checked") over a grid of one card a part, in the order of
// service, 12 pt apart: 5 columns on a step of 1300 pt or more, 3 from 820, else 2. A card
// keeps its part's still while the part stays; the step keeps nothing of the show and reads the
// studio again at every change. Main queue only; the rig and the model outlive the step.
class WhatPeopleSee final : public QWidget {
 public:
  WhatPeopleSee(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent = nullptr);
  ~WhatPeopleSee() override;

  static int columns(double width);
  // The lines shown on screen (neither the Holding slide's nor the sound's): a picture by its
  // title, anything else by its title and detail, joined by " · "; "Nothing on screen" when none.
  static std::string onScreen(const Studio::PartSummary& summary);
  // "Sound: " and what the summary's last line, its sound, says.
  static std::string sound(const Studio::PartSummary& summary);

  // The card at that place from 0; none past the end.
  PeopleCard* card(int position) const;
  int cardCount() const { return static_cast<int>(order_.size()); }
  const OneLineText& count() const { return *count_; }
  int shownColumns() const { return columns_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void read();
  void present();
  void place();

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  OneLineText* count_;
  QGridLayout* grid_;
  std::unordered_map<StreamBase::SceneID, PeopleCard*> cards_;
  std::vector<PeopleCard*> order_;
  // What each card showed at the last read, in order.
  std::vector<PeopleCard::Shown> read_;
  int columns_ = 0;
  Observations observations_;
};

}  // namespace QovVovividir
