#pragma once

#include <memory>
#include <optional>

#include <QWidget>

#include "Pellora/Identity.h"
#include "QovVovividir/Account/RigHost.h"
#include "QovVovividir/Account/SignInBrowser.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Live/Window/LiveView.h"
#include "Telemetry/Client/Telemetry.h"

namespace QovVovividir {

// The main window's content once the gate lets a user through, one for each user and church:
// the studio of the identity's church is open exactly while this view lives (made: opened;
// destroyed: closed). It shows the live window while a studio is open, else the window's
// background, and tells the usage reports which screen the user looks at: when it appears,
// at each change of screen, and at each change of the Prepare screen's page while Prepare
// shows.
class SignedInView : public QWidget {
 public:
  // `telemetry` hears of the sign-in the live window may start; the host outlives the view.
  SignedInView(RigHost& host, Pellora::Identity identity, Telemetry::Telemetry& telemetry,
               QWidget* parent = nullptr);
  ~SignedInView() override;
  SignedInView(const SignedInView&) = delete;
  SignedInView& operator=(const SignedInView&) = delete;

  // The live window shown now; none while no studio is open.
  LiveView* live() const { return live_; }

 private:
  // Shows the live window of the studio open now, or the background, and follows its screens.
  void showStudio();
  void followScreens(LiveModel& screens);
  void record(LiveModel::Screen screen, PreparePage page);
  void offerSignIn();

  RigHost& host_;
  const Pellora::Identity identity_;
  Telemetry::Telemetry& telemetry_;
  std::unique_ptr<SystemSignInBrowser> browser_;
  LiveView* live_ = nullptr;
  Studio::Rig* shownRig_ = nullptr;
  LiveModel* shownScreens_ = nullptr;
  std::optional<LiveModel::Screen> recorded_;
  Observations studio_;
  Observations screens_;
};

}  // namespace QovVovividir
