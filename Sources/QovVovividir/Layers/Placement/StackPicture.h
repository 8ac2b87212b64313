#pragma once

#include <QMetaObject>
#include <QWidget>

#include <optional>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "StreamBase/RenderPlan.h"

namespace Platform {
class MainQueue;
}  // namespace Platform
namespace Studio {
class Rig;
class StackEditor;
}  // namespace Studio

namespace QovVovividir {

class AspectRoom;
class MonitorView;
class PlacementOverlay;

// What one stack of layers looks like, drawn by the engine as viewers would see it, with the
// placement overlay over it: a click selects a layer, a drag moves it, a handle resizes it, all
// through the stack's editor. The monitor keeps the program canvas's shape, as large as the
// room the owner gives allows, centred.
//
// The engine draws the editor's preview only while the picture is shown: at the first showing
// and whenever the stack's plan changes (compared, so an unchanged plan is not sent again) the
// editor shows it; whenever the drawn width or the screen's pixel ratio changes the editor is
// told the width in points and the ratio, so the preview is drawn at the pixels the screen
// really has; once the picture is hidden or gone the editor forgets its preview, once.
// Main queue only; the rig and the editor outlive the picture.
class StackPicture final : public QWidget {
 public:
  StackPicture(Platform::MainQueue& main, Studio::Rig& rig, Studio::StackEditor& editor,
               const QString& identifier, QWidget* parent = nullptr);
  ~StackPicture() override;

  Studio::StackEditor& editor() const { return editor_; }
  MonitorView& monitor() const { return *monitor_; }
  PlacementOverlay& overlay() const { return *overlay_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The monitor's resizes: its drawn width.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void followPlan();
  void tellWidth();
  void forget();
  // Follows the screen of the window the picture is shown in now.
  void watchScreen();

  Platform::MainQueue& main_;
  Studio::Rig& rig_;
  Studio::StackEditor& editor_;
  AspectRoom* room_ = nullptr;
  MonitorView* monitor_ = nullptr;
  PlacementOverlay* overlay_ = nullptr;
  // Whether the editor's preview is being drawn for this picture.
  bool drawing_ = false;
  // The plan as last read, and the one last handed to the editor while drawing.
  StreamBase::RenderPlan plan_;
  std::optional<StreamBase::RenderPlan> shownPlan_;
  // The width and ratio the editor was last told.
  std::optional<std::pair<double, double>> toldWidth_;
  QMetaObject::Connection screenChanged_;
  Observations observations_;
};

}  // namespace QovVovividir
