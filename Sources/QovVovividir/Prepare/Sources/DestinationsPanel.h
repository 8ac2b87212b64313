#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Session/SavedDestination.h"

class QLabel;
class QMessageBox;
class QVBoxLayout;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class DestinationSheet;
class DestinationsPanelRow;
class QovButton;

// The card of the saved stream destinations: one row for each in saved order, with its key
// state, its connection test, Change… and remove, and "Add a destination" under them, which
// stays enabled while live. Adding and changing happen in the destination sheet; removing asks
// first, as the destination's stream key goes with it.
//
// Whether a destination has a key is a round trip to the keyring, so it is read only when the
// rows are built: when the panel is shown, when the list or live changes and when a sheet
// closes. Connection tests run in the studio's session, several at once, each answering its own
// row; a test's sentence stays until that destination is tested again. Main queue only.
class DestinationsPanel final : public QWidget {
 public:
  // The rig outlives the panel.
  explicit DestinationsPanel(Studio::Rig& rig, QWidget* parent = nullptr);

  // The open sheet or alert; null while none is.
  DestinationSheet* sheet() const;
  QMessageBox* alert() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Builds the rows afresh from the list, reading each key state; a hidden panel waits until
  // it is shown.
  void rebuild();
  void clearRows();

  void test(const std::string& id);
  void tested(const std::string& id, const QString& sentence);
  void showTest(const std::string& id);
  void present(std::optional<std::string> editing);
  void dismissSheet();
  void askToRemove(const Studio::SavedDestination& destination);

  Studio::Rig& rig_;
  QVBoxLayout* rows_;
  QLabel* empty_;
  QovButton* add_;
  std::map<std::string, DestinationsPanelRow*> shown_;

  std::map<std::string, QString> said_;
  std::set<std::string> testing_;
  QPointer<DestinationSheet> sheet_;
  QPointer<QMessageBox> alert_;
  Observations observations_;
};

}  // namespace QovVovividir
