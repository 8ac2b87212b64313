#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayContext.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"

class QHBoxLayout;
class QVBoxLayout;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class SundaySheets;
class ThisSundayEverything;
class ThisSundayHeader;
class WorkspaceModels;

// The This Sunday page of the Prepare screen ("sunday"), where the coming service is made ready
// during the week: the header with the service time, the print of the Sunday at a glance
// (also the Print key) and the choice of mode, then either the seven steps one at a time (the
// step strip, the shown step's title line, its view and its foot) or everything on one page. The
// screen's sheets open over it from its model's flags in both modes.
//
// It keeps its model (made once, over the user's defaults) and nothing else: each time it is
// shown it hands the model the church's boards, lands on the first step not opened this week and
// records that step as opened; its window coming back from being minimised is not a showing. A
// step's view is made afresh each time its step is shown; the
// mode's page each time the mode changes. The content is at most 1760 pt wide, centred, 24 pt
// from the sides on a screen narrower than 1120 pt, 32 from them otherwise. Main queue only; the
// rig, the boards and the context outlive the screen.
class ThisSundayView final : public QWidget {
 public:
  ThisSundayView(Studio::Rig& rig, std::string church, std::function<void()> openLive,
                 WorkspaceModels* workspace, ThisSundayContext context, QWidget* parent = nullptr);
  ~ThisSundayView() override;
  ThisSundayView(const ThisSundayView&) = delete;
  ThisSundayView& operator=(const ThisSundayView&) = delete;

  ThisSundayModel& model() const { return *model_; }
  SundaySheets& sheets() const { return *sheets_; }
  // The everything page while that mode is shown; none in the steps mode.
  ThisSundayEverything* everything() const { return everything_; }

  static int sidePadding(double width) { return width + 240 < 1360 ? 24 : 32; }
  static constexpr int widest = 1760;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeContent(int screenWidth);
  void present();
  QWidget* makeSteps();
  QWidget* makeStepPage(SundayStep step);
  QWidget* makeTitleLine(SundayStep step);
  void print();

  Studio::Rig& rig_;
  const std::string church_;
  const std::function<void()> openLive_;
  WorkspaceModels* const workspace_;
  const ThisSundayContext context_;
  const std::unique_ptr<ThisSundayModel> model_;

  QHBoxLayout* outer_;
  QVBoxLayout* column_;
  ThisSundayHeader* header_;
  SundaySheets* sheets_;
  // The mode's page: the steps or everything.
  QWidget* page_ = nullptr;
  ThisSundayEverything* everything_ = nullptr;
  QVBoxLayout* stepsColumn_ = nullptr;
  QWidget* stepPage_ = nullptr;
  std::optional<ThisSundayModel::Mode> shownMode_;
  std::optional<SundayStep> shownStep_;
  Observations observations_;
};

}  // namespace QovVovividir
