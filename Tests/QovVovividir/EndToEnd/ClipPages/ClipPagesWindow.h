#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Pellora/Identity.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "QovVovividir/After/Clips/Flow/ClipsStudio.h"
#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Flow/MakeClipsPage.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Plumbing/QtMainQueue.h"
#include "Studio/After/AfterBoard.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/SermonSender.h"
#include "UploadLatch.h"
#include "UploadRig.h"

namespace ClipPagesEndToEndTests {

// The After screen's clip-making page in a window of its own, over the objects the app makes
// for it, all real: the app's main queue on Qt's event loop; a sermon sender set up as the app
// sets up its one (the pending upload in "Sermon upload" of the test's data folder, the real
// cut, length reading and keeping awake), with shorter pauses between tries; the church's real
// studio; the after board scanning the studio's recordings folder and the test's logs, the
// morning service in them, and leaving out what the studio records, as the app's board does;
// the clip flow over the sender and the board. The sender and the flow reach the uploader
// tests' TLS clip service (the precheck of the church "Grace Chapel", whose account "u1" owns,
// the look-up of sent sermons, reservations, signed parts, completion) through the relay, which
// a test may pace, cut or have refuse connections. The test's thread is the main thread: it
// runs Qt's events whenever it waits; the cut, the upload and the flow's questions run on
// threads of their own.
class ClipPagesWindow {
 public:
  static constexpr std::int64_t partSize = 1 << 20;
  // A mebibyte a second through the relay: the sermon's ten parts or so take about 10 s.
  static constexpr double pace = 1 << 20;

  // Whether the clip service answers the look-ups of sent sermons at once, or holds them until
  // the test opens `lookUps`.
  enum class LookUps { answered, held };

  explicit ClipPagesWindow(LookUps answering = LookUps::answered);
  // Lets held look-ups go, stops a send still running and waits for its end, before the page,
  // the flow, the studio and the clip service go.
  ~ClipPagesWindow();
  ClipPagesWindow(const ClipPagesWindow&) = delete;
  ClipPagesWindow& operator=(const ClipPagesWindow&) = delete;

  // Runs Qt's events, the main queue's among them, until the condition holds; false when it
  // still does not after `seconds`.
  bool until(const std::function<bool()>& condition, double seconds = 60);

  // The name of the page shown ("clips.screen.check"); empty while none is, also while the
  // page the flow names has not been shown yet.
  std::string shownName() const;
  // The frame of the page shown, with its step strip; none while no page is shown.
  const QovVovividir::FlowPage* frame() const;
  // The visible widget of that type and name within the page. The views have no meta-objects
  // of their own, so the type is told by the language, not by Qt.
  template <class T>
  T* visible(const QString& name = {}) const {
    for (QWidget* found : page->findChildren<QWidget*>(name)) {
      auto* typed = dynamic_cast<T*>(found);
      if (typed != nullptr && found->isVisibleTo(page.get())) return typed;
    }
    return nullptr;
  }
  // The shown label's text; "<none>" without one.
  QString label(const QString& name) const;
  // The share sent as the sending page shows it ("42%"); none on any other page, and while the
  // page has not shown its words yet.
  std::optional<int> percent() const;
  bool enabled(const QString& name) const;
  void press(const QString& name);
  void press(QAbstractButton* button);
  void grab(std::string_view state, std::string_view group = "ClipsSending");

  // The morning service's card on the choose page.
  QString card() const;
  // Opens the flow as the After screen does when it comes on screen: the welcome page.
  void open();
  // From the welcome page to marking the sermon, the range the log suggests applied.
  void toTrim();
  // And on to checking it.
  void toCheck();

  // Keeps the cut the sender made once it is saved as the pending upload (call while waiting):
  // the sender deletes it once sent.
  void keepTheCut();
  std::string keptCut() const;
  // The bytes the clip service joined for its one reservation; none before it did.
  std::optional<std::string> joined();

  // The longest time between two ticks of a 50-ms repeating timer of the main queue since the
  // last call of `measureTicks`, in seconds; the times the test's grabs take are left out.
  void measureTicks();
  double longestTickGap() const { return longestGap_; }

  // Open while the look-ups are answered at once.
  const std::shared_ptr<Pellora::UploadLatch> lookUps =
      std::make_shared<Pellora::UploadLatch>();
  Pellora::UploadRig rig{partSize};
  QovVovividir::QtMainQueue main;
  ClipsPageFixtures::ClipsStudio studio{main, rig.folder / "Studio"};
  // The studio as the app's models hold it, without owning it here.
  const std::shared_ptr<Studio::Rig> studioRig{&studio.rig(), [](Studio::Rig*) {}};
  // Who the sender finds signed in; a test may change it before the flow opens.
  Pellora::Identity who{"u1", "u1@example.org", {{"c1", "Grace"}}, "c1"};
  const std::shared_ptr<Studio::SermonSender> sender;
  const std::shared_ptr<Studio::AfterBoard> board;
  const std::shared_ptr<Studio::ClipsFlow> flow;
  QWidget window;
  // The window's offer to sign in again, none unless a test makes one.
  Platform::Observable<QovVovividir::SignInAction> signInAgain{QovVovividir::SignInAction()};
  std::unique_ptr<QovVovividir::MakeClipsPage> page;

 private:
  void tick();

  const std::filesystem::path kept_ = rig.folder / "Kept cut.mp4";
  std::optional<std::chrono::steady_clock::time_point> lastTick_;
  double longestGap_ = 0;
  Platform::RepeatingTimer ticks_;
};

}  // namespace ClipPagesEndToEndTests
