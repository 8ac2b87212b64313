#pragma once

#include <QDialog>
#include <QUrl>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Session/DestinationForm.h"

class QLabel;
class QLineEdit;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class Chrome;
class LabelledField;
class LinkButton;
class PlatformTile;
class QovButton;
class ReadOnlyAddress;

// The sheet in which the operator adds a streaming destination or changes a saved one: the
// platform, its name, server address and stream key, a connection test and the save. It holds
// no destination rules of its own: it edits a destination form and hands it to the studio's
// service session, which alone stores the destination and its key (in the keyring). The typed
// key lives only in the form and its field while the sheet is open; nothing is logged.
//
// Each presentation is a new sheet. Cancel (and Escape) only call `close`: the owner closes
// and drops the sheet, and a connection test still running then finds no sheet to answer.
// Main queue only.
class DestinationSheet final : public QDialog {
 public:
  // Opens a web address outside the program; by default the desktop's browser.
  using Opener = std::function<void(const QUrl&)>;

  // `editing`: the id of the saved destination to change; none to add one.
  DestinationSheet(Studio::Rig& rig, std::optional<std::string> editing,
                   std::function<void()> close, Opener open = {}, QWidget* parent = nullptr);

  const Studio::DestinationForm& form() const { return form_; }
  bool changingAddress() const { return changingAddress_; }
  bool showsKey() const { return showsKey_; }
  bool testing() const { return testing_; }
  bool touched() const { return touched_; }

  // Runs the connection test on a copy of the form as it is now.
  void test();
  // Saves the form; closes the sheet on success, else shows why.
  void save();

  // Escape: as Cancel.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  QWidget* platforms();
  QWidget* address();
  QWidget* key();
  QWidget* helpLink();
  QWidget* testRow();
  QWidget* buttons();
  void orderTabs();
  void edits(QLineEdit* field, std::string Studio::DestinationForm::*value, bool touches);

  void choose(Studio::SavedDestination::Kind kind);
  void paste();
  bool canTest() const;
  // The test's answer.
  void tested(std::string sentence);
  // Shows the state: every change of it ends here.
  void render();

  Studio::Rig& rig_;
  const std::function<void()> close_;
  const Opener open_;

  Studio::DestinationForm form_;
  bool changingAddress_ = false;
  bool showsKey_ = false;
  bool testing_ = false;
  std::optional<std::string> said_;
  std::optional<std::string> problem_;
  bool touched_ = false;
  // Whether the service was live when last looked at: tests wait for its end.
  bool live_ = false;

  QLabel* title_ = nullptr;
  std::array<PlatformTile*, 3> tiles_{};
  QLineEdit* name_ = nullptr;
  LabelledField* addressBlock_ = nullptr;
  Chrome* addressBox_ = nullptr;
  QLineEdit* addressField_ = nullptr;
  ReadOnlyAddress* shownAddress_ = nullptr;
  QLabel* backup_ = nullptr;
  LabelledField* keyBlock_ = nullptr;
  QLineEdit* keyField_ = nullptr;
  QovButton* show_ = nullptr;
  QovButton* paste_ = nullptr;
  LinkButton* help_ = nullptr;
  QovButton* test_ = nullptr;
  QLabel* saidLabel_ = nullptr;
  QLabel* problemLabel_ = nullptr;
  QovButton* cancel_ = nullptr;
  QovButton* save_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
