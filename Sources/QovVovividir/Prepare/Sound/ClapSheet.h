#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "Platform/Observe/Observation.h"
#include "StreamBase/SourceID.h"
#include "Studio/Inputs/SavedInput.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class ClapChoiceRow;
class ClapStepMarker;
class LevelBar;
class QovButton;

// The clap wizard ("clap.sheet"), a window-modal sheet of 560 × 540 that lines up one sound
// source with one camera: 1 the sound source, 2 the camera that sees the clapping, 3 listening
// while the operator claps three times, 4 the offset measured and the delay proposed, which
// Apply sets at once. The measuring is the studio's one clap check; the sheet keeps only its
// step, its two choices and when listening began.
//
// While it is open every listed sound and camera runs, so that the meters move and the
// thumbnails show pictures; closing it in any way (Cancel, Escape, Apply, the owner's close, the
// sheet going) cancels a check still listening and lets them go. Values nothing announces are
// read again on timelines: the whole sheet every 0.5 s, the listening block every 0.25 s, the
// sound meters every 0.1 s. No button answers Return. `close` is called after Cancel (or
// Escape) and after Apply; the owner then closes the sheet. Main queue only; the rig outlives
// the sheet.
class ClapSheet final : public QDialog {
 public:
  using Close = std::function<void()>;

  ClapSheet(Studio::Rig& rig, StreamBase::SourceID source, Close close,
            QWidget* parent = nullptr);
  ~ClapSheet() override;

  static constexpr int sheetWidth = 560;
  static constexpr int sheetHeight = 540;
  static constexpr double redrawSeconds = 0.5;
  static constexpr double listeningSeconds = 0.25;
  static constexpr double meterSeconds = 0.1;
  static const std::array<const char*, 4> titles;

  // Whole seconds left of a listening begun `elapsed` seconds ago, rounded up, never below 0.
  static int secondsLeft(double elapsed);

  int step() const { return step_; }
  const std::optional<StreamBase::SourceID>& sound() const { return sound_; }
  const std::optional<StreamBase::SourceID>& picture() const { return picture_; }

  // Cancel's work: Escape presses it.
  void reject() override;
  // Every way the sheet closes ends here: the check stops listening and the inputs go.
  void done(int result) override;

 private:
  using List = std::vector<Studio::SavedInput>;

  void makePages();
  void makeFooter(QVBoxLayout& sheet);
  QWidget* makeListPage(const char* hint, QVBoxLayout*& rows, QLabel*& below);
  QWidget* makeListeningPage();
  QWidget* makeResultPage();
  QovButton* footerButton(const char* title, bool primary, const char* id);

  List sounds() const;
  List cameras() const;
  QString name(const std::optional<StreamBase::SourceID>& id, const char* otherwise) const;
  bool cameraSends() const;
  bool hasProposal() const;

  void listen();
  void back();
  void apply();
  void cancel();
  void release();
  void phaseChanged();
  void goTo(int step);

  void redraw();
  void redrawList(const List& inputs, bool sounds);
  void redrawListening();
  void readMeters();

  Studio::Rig& rig_;
  const Close close_;
  int step_ = 1;
  std::optional<StreamBase::SourceID> sound_;
  std::optional<StreamBase::SourceID> picture_;
  // When the current listening began, on the main queue's clock.
  double started_ = 0;
  bool released_ = false;

  ClapStepMarker* marker_ = nullptr;
  QLabel* stepTitle_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QVBoxLayout* soundRows_ = nullptr;
  QLabel* noSounds_ = nullptr;
  QVBoxLayout* cameraRows_ = nullptr;
  QLabel* noPicture_ = nullptr;
  std::map<StreamBase::SourceID, ClapChoiceRow*> soundChoices_;
  std::vector<StreamBase::SourceID> shownSounds_;
  std::map<StreamBase::SourceID, ClapChoiceRow*> cameraChoices_;
  std::vector<StreamBase::SourceID> shownCameras_;
  std::map<StreamBase::SourceID, LevelBar*> soundMeters_;
  QLabel* standHere_ = nullptr;
  QWidget* listening_ = nullptr;
  QLabel* left_ = nullptr;
  QLabel* heard_ = nullptr;
  LevelBar* level_ = nullptr;
  QLabel* result_ = nullptr;
  QLabel* resultHint_ = nullptr;
  QovButton* back_ = nullptr;
  QovButton* next_ = nullptr;
  QovButton* start_ = nullptr;
  QovButton* restart_ = nullptr;
  QovButton* again_ = nullptr;
  QovButton* apply_ = nullptr;
  Platform::Observation phase_;
};

}  // namespace QovVovividir
