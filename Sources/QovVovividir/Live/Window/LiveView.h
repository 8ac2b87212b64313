#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Sheets/LiveSheets.h"
#include "QovVovividir/Live/Window/LiveChildren.h"
#include "QovVovividir/Live/Window/LiveKeys.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Live/Window/PaneLayout.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "SetupStore/Defaults.h"
#include "Studio/Session/Rig.h"

class QStackedLayout;

namespace QovVovividir {

// The main window's content while a studio is open. It fills the window with the carry-on offer
// while one is offered, else with the Volunteer view while the volunteer lock is on, else with
// the toolbar over the screen the window state names; the sheets and prompts stand over all
// three. It tells the window state whether the window is narrow, keeps the keys of the Live
// screen while shown, moves to Prepare while the first run is still to do, and opens Prepare's
// editor on the listed scene. It keeps no service logic: its parts read the studio's objects and
// act through them.
class LiveView : public QWidget {
 public:
  // Nil when the request was taken, else the sentence to show.
  using ForgetPIN = std::function<std::optional<std::string>()>;
  using SignIn = std::function<void()>;

  // Narrower than this, the window is compact.
  static constexpr int compactBelow = 1360;

  // `shared` is the main window's screen state, none: one of the view's own; `defaults` holds
  // the pane sizes. The studio, the state, the settings and the models outlive the view.
  LiveView(Platform::MainQueue& main, Studio::Rig& rig, SetupStore::Defaults& defaults,
           std::string church, ForgetPIN forgetPIN, LiveModel* shared, WorkspaceModels* workspace,
           SignIn signIn = {}, LiveChildren children = {}, QWidget* parent = nullptr);
  ~LiveView() override;

  const std::string& church() const { return church_; }
  const ForgetPIN& forgetPIN() const { return forgetPIN_; }
  const SignIn& signIn() const { return signIn_; }
  // Withdrawn by an empty action. The screens inside follow it as the sign-in to renew.
  void setSignIn(SignIn signIn);
  WorkspaceModels* workspace() const { return workspace_; }
  // What the screens inside may read beside the studio and the window state.
  const LiveContext& context() const { return context_; }
  LiveModel& screens() const { return *screens_; }
  PaneLayout& panes() { return panes_; }
  LiveSheets& sheets() const { return *sheets_; }
  // What fills the window now: the carry-on offer, the Volunteer view or the normal layout.
  QWidget* filling() const { return filling_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class Filling { carryOn, volunteer, normal };

  void fill(Filling wanted);
  // Tells the screens what library content they may offer and how to renew the sign-in.
  void offerContent();
  QWidget* make(Filling filling);

  Platform::MainQueue& main_;
  Studio::Rig& rig_;
  std::string church_;
  ForgetPIN forgetPIN_;
  std::unique_ptr<LiveModel> own_;
  LiveModel* screens_;
  WorkspaceModels* workspace_;
  SignIn signIn_;
  LiveChildren children_;
  LiveContext context_;
  PaneLayout panes_;
  LiveKeys keys_;
  QStackedLayout* stack_;
  QWidget* filling_ = nullptr;
  Filling wanted_ = Filling::normal;
  std::optional<Filling> filled_;
  bool shownBefore_ = false;
  std::unique_ptr<LiveSheets> sheets_;
  Observations observations_;
};

}  // namespace QovVovividir
