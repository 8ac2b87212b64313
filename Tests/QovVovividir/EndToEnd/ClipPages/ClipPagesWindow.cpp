#include "ClipPagesWindow.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <system_error>
#include <utility>

#include "ClipPagesRecording.h"
#include "InputKit/MediaFixtures.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "QovVovividir/Support/Grabs.h"

namespace ClipPagesEndToEndTests {

namespace fs = std::filesystem;
using Pellora::ClipService;

namespace {

// The app's data folder, in the test's, and the studio's recordings folder.
Studio::Folders folders(const Pellora::UploadRig& rig,
                        const ClipsPageFixtures::ClipsStudio& studio) {
  return {rig.folder.path(), studio.recordings()};
}

std::shared_ptr<Studio::SermonSender> appSender(Platform::MainQueue& main,
                                                const Pellora::UploadRig& rig,
                                                const Pellora::Identity& who) {
  using std::chrono::milliseconds;
  // The identity is read from `who` at each call, so a test may change its churches after
  // construction. Four delays make five tries of a step, the first and four retries, with 1.5
  // seconds of waiting between them in all.
  Studio::SermonSender::Setup setup{
      .account = rig.relayedAccount,
      .store = rig.pending,
      .identity = [&who] { return std::optional(who); },
      .api = rig.api,
      .retryDelays = {milliseconds(100), milliseconds(200), milliseconds(400), milliseconds(800)},
  };
  return Studio::SermonSender::make(main, std::move(setup));
}

}  // namespace

// Members are initialised in the order the header declares them: the sender and the board read
// main, rig, who and the studio, and the flow takes both, so each must be declared after what it
// uses.
ClipPagesWindow::ClipPagesWindow(LookUps answering)
    : sender(appSender(main, rig, who)),
      board(Studio::AfterBoard::make(
          main, Studio::AfterBoard::Setup::of(
                    folders(rig, studio), QovVovividir::WorkspaceModels::recordingNow(studioRig),
                    QovVovividir::WorkspaceModels::loggingNow(studioRig)))),
      flow(Studio::ClipsFlow::make(main, sender, board)) {
  ClipPagesRecording::placeIn(folders(rig, studio).recordings, folders(rig, studio).place().logs);
  if (answering == LookUps::answered) lookUps->open();
  rig.server.answer(ClipService::path("precheck"),
                    Pellora::HostedServices::json(
                        200, R"({"state":"ready","church_name":"Grace Chapel","is_owner":true,)"
                             R"("email_when_ready":true})"));
  // The answer blocks in wait() until lookUps is opened: at once for LookUps::answered, otherwise
  // by the test or at the latest by the destructor. The handler holds its own copy of the pointer.
  rig.server.on(
      ClipService::path("sent"),
      ClipService::sentFrom(rig.pending.marks(), "c1", [held = lookUps] { held->wait(); }));
  ticks_ = main.repeating(0.05, [this] { tick(); });

  window.resize(1300, 900);
  window.show();
  page = std::make_unique<QovVovividir::MakeClipsPage>(
      main, studio.rig(), flow, std::make_shared<QovVovividir::DesktopActions>(), signInAgain,
      &window);
  LiveTests::onCanvas(*page);
  page->setGeometry(window.rect());
  page->show();
}

// The look-ups are opened first, so that no answer is left blocked while the send is waited for.
// The flag is shared, not a local, because finished() may still call back after until() has run
// out of time. The page goes while the flow and sender it uses still exist, and before its parent
// window, which would otherwise delete it too.
ClipPagesWindow::~ClipPagesWindow() {
  lookUps->open();
  if (sender->isBusy()) sender->stop();
  const auto ended = std::make_shared<bool>(false);
  sender->finished([ended] { *ended = true; });
  EXPECT_TRUE(until([&] { return *ended && !board->isScanning.get(); }))
      << "the send or the board's refresh did not end";
  page.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The condition is checked before the time, so zero or negative seconds still check it once. It
// runs on every turn of the loop, which lets callers also collect what they see inside it.
bool ClipPagesWindow::until(const std::function<bool()>& condition, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds));
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    // The ticks wake the loop every 50 ms at the latest, answers from the workers sooner.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Without a running event loop, processEvents() leaves deleteLater() objects alive, so they
    // are deleted here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

std::string ClipPagesWindow::shownName() const {
  const QovVovividir::FlowPage* shown = frame();
  return shown == nullptr ? std::string() : shown->objectName().toStdString();
}

// The screen itself or the first flow page inside it; null while the screen is hidden, which makes
// shownName() empty.
const QovVovividir::FlowPage* ClipPagesWindow::frame() const {
  // A page made anew is shown, with all in it, once Qt's events have laid it out.
  QWidget* shown = page->screenPage();
  if (shown == nullptr || !shown->isVisible()) return nullptr;
  const auto* found = dynamic_cast<const QovVovividir::FlowPage*>(shown);
  for (QWidget* inside : shown->findChildren<QWidget*>()) {
    if (found == nullptr) found = dynamic_cast<const QovVovividir::FlowPage*>(inside);
  }
  return found;
}

QString ClipPagesWindow::label(const QString& name) const {
  const auto* text = visible<QLabel>(name);
  return text == nullptr ? QStringLiteral("<none>") : text->text();
}

// "42%" gives 42; a label without the percent sign gives none.
std::optional<int> ClipPagesWindow::percent() const {
  if (shownName() != "clips.screen.sending") return std::nullopt;
  const auto* text = visible<QLabel>(QStringLiteral("clips.percent"));
  if (text == nullptr || !text->text().endsWith(QLatin1Char('%'))) return std::nullopt;
  return text->text().chopped(1).toInt();
}

// A button that isn't found counts as not enabled.
bool ClipPagesWindow::enabled(const QString& name) const {
  const auto* button = visible<QAbstractButton>(name);
  return button != nullptr && button->isEnabled();
}

// A failed wait leaves only this method; the caller goes on unless it checks for fatal failures.
void ClipPagesWindow::press(const QString& name) {
  // A page that shows anew lays its widgets out, and shows them, once Qt's events run.
  ASSERT_TRUE(until([&] { return visible<QAbstractButton>(name) != nullptr; }, 20))
      << name.toStdString() << " on " << shownName();
  press(visible<QAbstractButton>(name));
}

void ClipPagesWindow::press(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  QCoreApplication::processEvents();
}

void ClipPagesWindow::grab(std::string_view state, std::string_view group) {
  // With what the page has just added shown, and the stills it shows, when they come.
  QCoreApplication::processEvents();
  // The result is ignored: after 10 seconds the picture is saved even if a still is loading.
  until(
      [&] {
        for (QWidget* each : page->findChildren<QWidget*>()) {
          const auto* still = dynamic_cast<const QovVovividir::FramePicture*>(each);
          if (still != nullptr && still->isVisible() && still->isLoading()) return false;
        }
        return true;
      },
      10);
  ViewTests::saveGrab(*page, group, state);
  // The picture is the test's, drawn and written on the main thread: no gap of the app's.
  lastTick_.reset();
}

QString ClipPagesWindow::card() const {
  const auto& listed = board->services.get();
  if (listed.empty()) return {};
  return QStringLiteral("clips.card.") + QString::fromStdString(listed.front().id);
}

// Waits for the list and the precheck as well as the page, since card() needs a listed recording.
void ClipPagesWindow::open() {
  flow->open();
  ASSERT_TRUE(until([&] {
    return shownName() == "clips.screen.welcome" && !board->services.get().empty() &&
           !board->isScanning.get() && flow->precheck.get() &&
           visible<QAbstractButton>(QStringLiteral("clips.start")) != nullptr;
  })) << shownName();
}

void ClipPagesWindow::toTrim() {
  press(QStringLiteral("clips.start"));
  press(card());
  ASSERT_TRUE(until([&] { return enabled(QStringLiteral("clips.next")); }));
  press(QStringLiteral("clips.next"));
  // Next can show the trim page before the range is set, so both ends must match the sermon's.
  ASSERT_TRUE(until([&] {
    const Pellora::TrimRange& range = sender->range.get();
    return shownName() == "clips.screen.trim" && range.start() == ClipPagesRecording::sermonFrom &&
           range.end() == ClipPagesRecording::sermonTo;
  })) << shownName()
      << ", " << sender->range.get().start() << " to " << sender->range.get().end()
      << (flow->suggestion.get() ? " suggested" : " none suggested");
}

void ClipPagesWindow::toCheck() {
  ASSERT_NO_FATAL_FAILURE(toTrim());
  ASSERT_TRUE(until([&] { return enabled(QStringLiteral("clips.next")); }));
  press(QStringLiteral("clips.next"));
  ASSERT_TRUE(until([&] { return shownName() == "clips.screen.check"; })) << shownName();
}

// A hard link keeps the bytes readable even once the file's own name is removed. Only the first
// cut is kept; a failed link is tried again at the next call, so call this repeatedly while
// sending.
void ClipPagesWindow::keepTheCut() {
  const auto& pending = sender->pending.get();
  if (fs::exists(kept_) || !pending) return;
  if (const auto file = pending->file.filePath()) {
    std::error_code failed;
    fs::create_hard_link(*file, kept_, failed);
  }
}

std::string ClipPagesWindow::keptCut() const { return InputKitTests::fileBytes(kept_); }

std::optional<std::string> ClipPagesWindow::joined() {
  for (const auto& step : rig.service.steps()) {
    // "reserve " is 8 characters long, so substr(8) leaves the key the session is found by.
    if (step.rfind("reserve ", 0) != 0) continue;
    if (const auto session = rig.service.session(step.substr(8))) return session->joined;
  }
  return std::nullopt;
}

void ClipPagesWindow::measureTicks() {
  lastTick_.reset();
  longestGap_ = 0;
}

// The first tick after a reset only sets the start. A main thread blocked for 0.3 seconds shows as
// a gap of about that, against the usual 0.05.
void ClipPagesWindow::tick() {
  const auto now = std::chrono::steady_clock::now();
  if (lastTick_) {
    longestGap_ = std::max(longestGap_, std::chrono::duration<double>(now - *lastTick_).count());
  }
  lastTick_ = now;
}

}  // namespace ClipPagesEndToEndTests
