#pragma once

#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/ThisSunday/Stream/DestinationKeyState.h"
#include "Studio/Session/SavedDestination.h"

class QLabel;
class QVBoxLayout;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class DestinationIcon;
class EditableRow;
class ListFoot;
class ThisSundayModel;

// The This Sunday step of where the service goes: that it is recorded here, then each saved
// destination with the state of its stream key and its connection test, and the way to add
// another. When another device sends the stream, a note about starting it stands in place of
// the destinations.
//
// It keeps nothing of its own: the destinations and their keys are the session's, the tests and
// their results the Sunday actions', and the sheets open from the screen's model, whose flags
// its buttons set. Everything is read again at each change of those; a closed sheet counts as
// one, since a key may have been stored in it. Main queue only; the rig and the model outlive
// the list.
class DestinationsList final : public QWidget {
 public:
  DestinationsList(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent = nullptr);
  ~DestinationsList() override;
  DestinationsList(const DestinationsList&) = delete;
  DestinationsList& operator=(const DestinationsList&) = delete;

  static constexpr const char* recordName = "Record on this computer";
  static constexpr const char* recordStatus = "On unless you turn it off in Go live";

 private:
  struct Shown {
    Studio::SavedDestination destination;
    bool hasKey = false;
    DestinationKeyState key;
  };
  struct Read {
    std::optional<std::string> note;
    // Destinations are listed unless another device sends the stream.
    bool listed = true;
    std::vector<Shown> destinations;
  };
  struct Row {
    EditableRow* row;
    DestinationIcon* icon;
  };

  void read();
  void present();
  void presentRows();

  EditableRow* makeRecordRow();
  // The row of one destination as its key state has it.
  void showRow(const Shown& shown, Row& row);

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  Read read_;

  QLabel* note_;
  QVBoxLayout* rows_;
  ListFoot* foot_;
  // The destinations' rows by id, kept while their destination is listed.
  std::map<std::string, Row> shown_;

  Observations observations_;
};

}  // namespace QovVovividir
