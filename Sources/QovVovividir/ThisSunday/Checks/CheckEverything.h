#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "HealthWatch/Alarms/HealthState.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Setup/SundayCheck.h"

class QLabel;
class QVBoxLayout;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class CheckRow;
class DesktopActions;
class FineChecks;
class SwitchToggle;
class ThisSundayModel;

// The check step's list: the switch for the short list ("sunday.check.short", the studio's own
// setting, so both layouts show the same choice), then the checks to fix, those worth a look
// and those that are fine, each group under its header ("NEEDS YOU NOW · 3") and left out
// altogether while empty. Checks to fix or look at are check rows; the fine ones a grid of
// `columns` columns.
//
// The checks are taken afresh from the studio every second while the list is on screen, and at
// once when something they read changes; a row is kept while its check stays the same. The
// destinations are tested again when the list comes on screen and every minute while it stays;
// a destination streaming now answers that it is live, undisturbed. Main queue only; the rig, the
// model and the desktop actions outlive the list.
class CheckEverything final : public QWidget {
 public:
  CheckEverything(Studio::Rig& rig, ThisSundayModel& model, const DesktopActions& desktop,
                  int columns, QWidget* parent = nullptr);
  ~CheckEverything() override;
  CheckEverything(const CheckEverything&) = delete;
  CheckEverything& operator=(const CheckEverything&) = delete;

  static constexpr const char* shortTitle = "Only what would stop the broadcast (the 9:55 check)";
  static constexpr double redrawSeconds = 1;
  static constexpr double retestSeconds = 60;

  // The group's header: its words, " · " and the count.
  static QString header(HealthWatch::HealthState state, std::size_t count);

  // The rows shown to fix and to look at, top to bottom.
  std::vector<CheckRow*> rows() const;
  const FineChecks& fine() const { return *fine_; }
  // The header of the group of that state.
  const QLabel& headerOf(HealthWatch::HealthState state) const;

 private:
  struct Group {
    HealthWatch::HealthState state;
    QWidget* box = nullptr;
    QLabel* header = nullptr;
    QVBoxLayout* column = nullptr;
    std::vector<CheckRow*> order = {};
  };

  Group& group(HealthWatch::HealthState state);
  const Group& group(HealthWatch::HealthState state) const;
  void read();
  void present();
  void presentRows(Group& shown, const std::vector<Studio::SundayCheck>& checks);
  void retest();

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  const DesktopActions& desktop_;
  SwitchToggle* short_;
  std::array<Group, 3> groups_;
  FineChecks* fine_;
  std::map<std::string, CheckRow*> rows_;
  std::vector<Studio::SundayCheck> read_;
  bool readShort_ = false;
  Observations observations_;
};

}  // namespace QovVovividir
