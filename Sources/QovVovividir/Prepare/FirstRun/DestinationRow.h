#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "Studio/Session/SavedDestination.h"

class QHBoxLayout;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class DestinationIcon;
class DestinationSheet;
class QovButton;
class WrappedText;

// Where this computer streams to: the mark of each saved destination in saved order, named by
// its tooltip, "Add a destination", which opens the destination sheet over the window (a new
// sheet each time, closed by the sheet itself), and the note for a church whose switcher may
// stream to the same channel.
class DestinationRow final : public QWidget {
 public:
  // The rig outlives the row.
  explicit DestinationRow(Studio::Rig& rig, QWidget* parent = nullptr);

  void display(const std::vector<Studio::SavedDestination>& destinations,
               const std::optional<std::string>& note);

  // The open sheet; null while none is.
  DestinationSheet* sheet() const;

 private:
  void addDestination();

  Studio::Rig& rig_;
  QHBoxLayout* icons_;
  std::vector<DestinationIcon*> shown_;
  std::vector<Studio::SavedDestination> shownDestinations_;
  QovButton* add_;
  WrappedText* note_;
  QPointer<DestinationSheet> sheet_;
};

}  // namespace QovVovividir
