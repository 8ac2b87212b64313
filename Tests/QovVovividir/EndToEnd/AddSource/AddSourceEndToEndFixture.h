#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "InputKit/Adapters/Camera/CameraHub.h"
#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "InputKit/Adapters/Page/PageBrowsers.h"
#include "InputKit/Runtime/DeviceCatalog.h"
#include "InputKit/Runtime/DeviceInputs.h"
#include "InputKit/Runtime/Permissions.h"
#include "InputKit/Runtime/UdevTestbed.h"
#include "NDIBridge/FakeRuntime/FakeNdiRuntime.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/Kit/Pictures/PictureImage.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Prepare/AddSource/Choose/AddChooseStep.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChooseStepTools.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"
#include "QovVovividir/Prepare/Sources/SourcesPage.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/MakeThreads.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Inputs/DeviceListing.h"
#include "Studio/Support/CatalogueDevices.h"
#include "Studio/Support/RigFixture.h"
#include "Support/Camera/ScriptedV4l2Calls.h"
#include "Support/Camera/TestPictures.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"
#include "Support/X11/XvfbServer.h"

// The add-a-source wizard run from "Add source" on the real Sources page over the church's real
// studio and its real input adapters, on a computer of the test's own: a camera on a udev
// testbed whose capture calls are scripted (this machine has no video driver), a PulseAudio
// daemon, an X server with two monitors, the stand-in NDI runtime and Debian's Chromium. Only
// QtTest's clicks and keys drive the wizard, through the widgets' identifiers; what it added is
// checked in the saved list read back after the studio is opened again, on the "Welcome"
// scene's stack, and in the studio's own pictures and meters.
namespace AddSourceEndToEnd {

using Clock = std::chrono::steady_clock;
using QovVovividir::AddKind;
using QovVovividir::ChooseStepTools;

// The testbed camera's device, as udev lists it, and its scripted node.
inline constexpr const char* cameraDevice = "video0";
inline constexpr const char* cameraNode = "/dev/video0";
inline constexpr const char* cameraName = "Pulpit Camera";
// The one scene a row puts its source in.
inline constexpr const char* welcome = "Welcome";
inline constexpr const char* grabSuite = "AddSourceChoose";

// The colour the scripted camera's pictures are: a plain red, easy to tell from the black and
// grey the studio shows while nothing comes.
inline constexpr TestSupport::TestPictures::YCbCr cameraColour{81, 90, 240};

class AddSourceEndToEndTest : public RigFixtures::RigTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InputKitTests::UdevTestbed::isMocked()) << "run under tools/umockdev-run.sh";
    ASSERT_EQ(sound.failure(), "");
    ASSERT_EQ(screens.failure(), "");
    StudioFixtures::addCamera(testbed, cameraDevice, cameraName);
    TestSupport::ScriptedV4l2Calls::Camera camera;
    camera.formats = {{TestSupport::v4l2Code("YUYV"), {{1280, 720, {{1, 30}}, false}}}};
    v4l2->add(cameraNode, camera);
    saveShow(show());
    openStudio();
  }

  void TearDown() override {
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    if (rig) {
      rig->inputs().keepRunning({});
      // The inputs' work answers on the main queue, which goes with the test: every input is
      // stopped, its queued work done, before the studio is shut and the queue destroyed.
      bool stopped = false;
      rig->engine().stop([&stopped] { stopped = true; });
      EXPECT_TRUE(until([&] { return stopped; }, 60)) << "the inputs did not stop";
    }
    RigFixtures::RigTest::TearDown();
    settle();
  }

  // "Welcome" first, in Next when the studio opens, then a sermon.
  static SceneCore::SceneSetup show() {
    SceneCore::SceneSetup setup;
    setup.scenes = {ShowBuilders::scene(welcome), ShowBuilders::scene("Sermon")};
    return setup;
  }

  // Opens the church's studio over the computer's real adapters, with the saved list given
  // (none: as the last opening left it), and waits until it may go live.
  void openStudio(std::optional<Studio::SavedInputs::List> saved = Studio::SavedInputs::List{}) {
    rig = Studio::Rig::open(
        account, church, folders, lock, std::move(saved),
        [this](std::shared_ptr<SoundKit::SoundEngine> engine) {
          engineSound = engine;
          return std::shared_ptr<InputKit::InputMaker>(std::make_shared<InputKit::DeviceInputs>(
              std::move(engine), StreamBase::CanvasSize::hd,
              std::make_shared<InputKit::DeviceCatalog>(sessions()),
              std::make_shared<InputKit::Permissions>(), main,
              InputKit::chromiumPages(sound.server(), {"--host-resolver-rules=MAP * ~NOTFOUND, "
                                                       "EXCLUDE 127.0.0.1"}),
              InputKit::NDIRuntime(ndiFolder), cameraSystem()));
        },
        defaults, Studio::SecretStore::memory(), false, StreamBase::CanvasSize::hd, main,
        [this](const Telemetry::TelemetryEvent& event) { events.push_back(event); });
    ASSERT_TRUE(until([&] { return rig->session().isReady(); }));
  }

  // Closes the studio and opens it again over what it saved.
  void reopenStudio() {
    page.reset();
    settle();
    rig->inputs().keepRunning({});
    rig->shutdown();
    rig.reset();
    openStudio(std::nullopt);
  }

  InputKit::DeviceCatalog::Sessions sessions() const { return {sound.server(), screens.display()}; }

  // The scripted camera is the node of the testbed's camera.
  InputKit::CameraHub::System cameraSystem() const {
    return {v4l2, [](const std::string& id) -> std::optional<std::string> {
              if (id == cameraDevice) return std::string(cameraNode);
              return std::nullopt;
            }};
  }

  // What every choose step of the test's wizards gets; change them before "Add source".
  ChooseStepTools& tools() {
    if (!tools_) {
      tools_ = std::make_shared<ChooseStepTools>(
          ChooseStepTools{main, work, makes.starter(), folders.root / "Pages",
                          std::make_shared<const Studio::CatalogDeviceListing>(catalog),
                          InputKit::NDIRuntime(ndiFolder), QovVovividir::SlideConverter{},
                          QovVovividir::GoogleSlides{},
                          [this](QWidget*, const QStringList&,
                                 std::function<void(std::vector<std::filesystem::path>)> chosen) {
                            chosen(picks);
                          }});
    }
    return *tools_;
  }

  // The Sources page in a window of its own, its wizard the real one with the real step.
  // What every wizard of the test is set up with: the studio's queue, the window's context, the
  // real choose step over the test's tools, and its usage reports kept with the studio's.
  QovVovividir::SourcesAddSheet::Setting wizardSetting() {
    tools();
    return {main, live, QovVovividir::AddChooseStep::factory(tools_),
            [this](const Telemetry::TelemetryEvent& event) { events.push_back(event); }};
  }

  // The Sources page with the real wizard; `signedIn`: the maker's library the church is signed
  // in to (none: not signed in).
  void openPage(QovVovividir::PrepareChildren::Library signedIn = std::nullopt) {
    const QovVovividir::SourcesAddSheet::Setting setting = wizardSetting();
    page = std::make_unique<QovVovividir::SourcesPage>(
        *rig, std::move(signedIn),
        [setting](Studio::Rig& studio, const std::optional<StreamBase::SceneID>& scene,
                  const std::optional<QovVovividir::BrevaneContent>& content,
                  const std::optional<QovVovividir::AddLayerSheet::Target>& layer,
                  const std::optional<QovVovividir::AddLayerSheet::Preset>& preset,
                  QovVovividir::AddLayerSheet::Close done) {
          return QovVovividir::SourcesAddSheet::wizard(setting)(studio, scene, content, layer,
                                                                preset, std::move(done));
        });
    page->resize(1280, 800);
    page->show();
    settle();
  }

  // "Add source", then the kind's card: the choose page of that kind.
  void startAdding(AddKind kind) {
    if (!page) openPage();
    clickOn(page->findChild<QAbstractButton*>(QStringLiteral("sources.add")), "sources.add");
    ASSERT_NE(page->adding(), nullptr) << "the wizard did not open";
    click("addsource.kind." + QovVovividir::AddKinds::rawValue(kind));
    ASSERT_NE(shown("addsource.choose"), nullptr) << "no choose page";
  }

  // The widget of that name on the open wizard, when it is shown.
  template <class T = QWidget>
  T* shown(const std::string& name) const {
    QovVovividir::AddSourceDialog* open = page ? page->adding() : nullptr;
    if (open == nullptr) return nullptr;
    T* found = open->findChild<T*>(QString::fromStdString(name));
    return found != nullptr && found->isVisible() ? found : nullptr;
  }

  // Buttons and the choose page's rows, which are pressed as widgets of their own.
  void click(const std::string& name) { clickOn(shown(name), name); }
  void clickOn(QWidget* button, const std::string& name) {
    ASSERT_NE(button, nullptr) << name << " is not shown";
    ASSERT_TRUE(button->isEnabled()) << name << " is not enabled";
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
  }

  // Waits, the look running meanwhile, until the choose page lists the choice, and takes it.
  void choose(const std::string& name) {
    const std::string choice = "addsource.choice." + name;
    ASSERT_TRUE(until([&] { return shown(choice) != nullptr; })) << choice << " is not listed";
    click(choice);
  }

  // Waits until the look at the try-out ("addsource.preview") shows a picture that passes the
  // check, its middle as a person sees it; false when it does not within 30 s.
  bool lookShows(const std::function<bool(const QImage&)>& looks) {
    return until([&] {
      QWidget* preview = shown("addsource.preview");
      return preview != nullptr && looks(preview->grab().toImage());
    });
  }

  // Saves a picture of the wizard on its page as "<kind>.png" of the choose suite.
  void grabChoosePage(AddKind kind) {
    ASSERT_NE(page->adding(), nullptr);
    ViewTests::saveGrab(*page->adding(), grabSuite, QovVovividir::AddKinds::rawValue(kind));
  }
  // The same once the try-out's look shows a picture that passes the check.
  void grabChoosePage(AddKind kind, const std::function<bool(const QImage&)>& looks) {
    EXPECT_TRUE(lookShows(looks)) << "the try-out's look shows no such picture";
    grabChoosePage(kind);
  }

  // From the chosen source on: Next, the scenes page with "Welcome" alone (when the kind joins
  // scenes), the name page, Add. The moment Add was clicked.
  Clock::time_point addToWelcome() {
    click("addsource.next");
    if (shown("pickscenes.none") != nullptr) {
      click("pickscenes.none");
      click("pickscenes." + std::to_string(placeOf(welcome)));
      click("addsource.next");
    }
    EXPECT_NE(shown("addsource.name"), nullptr) << "no name page";
    const Clock::time_point added = Clock::now();
    click("addsource.next");
    EXPECT_EQ(page->adding(), nullptr) << "the wizard is still open";
    return added;
  }

  // The 1-based place of the scene of that name in the show.
  int placeOf(const std::string& name) const {
    int place = 0;
    for (const SceneCore::Scene& scene : rig->scenes()) {
      ++place;
      if (scene.name == name) return place;
    }
    return 0;
  }

  // The saved input of that kind added last; none when there is none.
  std::optional<Studio::SavedInput> savedOf(Studio::SavedInput::Kind kind) const {
    std::optional<Studio::SavedInput> found;
    for (const Studio::SavedInput& input : rig->inputs().all()) {
      if (input.kind == kind) found = input;
    }
    return found;
  }

  // Whether a layer of the scene of that name shows the source.
  bool sceneShows(const std::string& name, const StreamBase::SourceID& source) const {
    for (const SceneCore::Scene& scene : rig->scenes()) {
      if (scene.name != name) continue;
      for (const SceneCore::Layer& layer : scene.layers) {
        for (const StreamBase::SourceID& each : layer.sources()) {
          if (each == source) return true;
        }
      }
    }
    return false;
  }

  // From the chosen source on: added to "Welcome", saved as an input of that kind, on the
  // scene's stack, and its picture passing the check; the input, none when it is not there.
  std::optional<Studio::SavedInput> addedAndShown(AddKind kind, Studio::SavedInput::Kind saved,
                                                  const std::function<bool(const QImage&)>& looks) {
    const auto added = addToWelcome();
    if (HasFatalFailure()) return std::nullopt;
    const std::optional<Studio::SavedInput> input = savedOf(saved);
    EXPECT_TRUE(input.has_value()) << "nothing saved";
    if (!input) return std::nullopt;
    EXPECT_TRUE(sceneShows(welcome, input->source()));
    const std::optional<double> seconds = secondsToPicture(input->source(), added, looks);
    EXPECT_TRUE(seconds.has_value())
        << "not the picture; the middle of the last is "
        << lastPicture.pixelColor(lastPicture.width() / 2, lastPicture.height() / 2)
               .name()
               .toStdString()
        << "; the studio says " << lastHealth;
    if (seconds) report(kind, *seconds, "picture");
    return input;
  }

  // The input is saved as it was and in "Welcome" (or in no scene) after the studio is closed
  // and opened again.
  void expectKeptOverReopening(const Studio::SavedInput& input, bool inWelcome) {
    reopenStudio();
    std::optional<Studio::SavedInput> kept;
    for (const Studio::SavedInput& each : rig->inputs().all()) {
      if (each.id == input.id) kept = each;
    }
    EXPECT_EQ(kept, input) << "not read back as it was added";
    EXPECT_EQ(sceneShows(welcome, input.source()), inWelcome);
    EXPECT_TRUE(inWelcome || !anySceneShows(input.source()));
  }

  // Whether any scene shows the source.
  bool anySceneShows(const StreamBase::SourceID& source) const {
    for (const SceneCore::Scene& scene : rig->scenes()) {
      if (sceneShows(scene.name, source)) return true;
    }
    return false;
  }

  // A drawing asked of the studio, answered with its pixels on the renderer's thread.
  using Drawing = std::function<void(std::function<void(Platform::PixelBuffer::Ref)>)>;

  // Seconds from `since` until the drawing passes the check, asked again as each answer comes;
  // none when it does not within 30 s. The last picture is kept.
  std::optional<double> secondsToDrawn(const Drawing& draw, Clock::time_point since,
                                       const std::function<bool(const QImage&)>& looks) {
    struct Asked {
      std::mutex mutex;
      bool waiting = false;
      QImage picture;
    };
    const auto asked = std::make_shared<Asked>();
    const bool seen = until([&] {
      {
        const std::lock_guard<std::mutex> hold(asked->mutex);
        if (!asked->picture.isNull() && looks(asked->picture)) return true;
        if (asked->waiting) return false;
        asked->waiting = true;
      }
      draw([asked](Platform::PixelBuffer::Ref pixels) {
        QImage picture = pixels ? QovVovividir::PictureImage::image(pixels).copy() : QImage();
        const std::lock_guard<std::mutex> hold(asked->mutex);
        asked->picture = std::move(picture);
        asked->waiting = false;
      });
      return false;
    });
    {
      const std::lock_guard<std::mutex> hold(asked->mutex);
      lastPicture = asked->picture;
    }
    if (!seen) return std::nullopt;
    return std::chrono::duration<double>(Clock::now() - since).count();
  }

  // Seconds from `since` until the source's picture, as the studio's monitors draw it alone,
  // passes the check; none when it does not within 30 s.
  std::optional<double> secondsToPicture(const StreamBase::SourceID& source,
                                         Clock::time_point since,
                                         const std::function<bool(const QImage&)>& looks) {
    const std::optional<double> seconds = secondsToDrawn(
        [this, source](auto answer) { rig->monitors().picture(source, 320, 180, answer); }, since,
        looks);
    lastHealth = rig->inputs().health(source).value_or("(not running)");
    return seconds;
  }

  // Seconds from `since` until the source's meter reads above −20 dBFS; none when it does not
  // within 30 s.
  std::optional<double> secondsToSound(const StreamBase::SourceID& source,
                                       Clock::time_point since) {
    const bool heard = until([&] {
      const std::optional<float> peak = rig->soundPage().meter(source);
      return peak && *peak > 0.1f;
    });
    if (!heard) return std::nullopt;
    return std::chrono::duration<double>(Clock::now() - since).count();
  }

  // Says how long the kind took from Add to what it shows or plays, for the report and a person.
  void report(AddKind kind, double seconds, const char* what) {
    const std::string raw = QovVovividir::AddKinds::rawValue(kind);
    RecordProperty("seconds_to_first_" + std::string(what), std::to_string(seconds));
    std::printf("AddSourceEndToEnd %s: %.2f s to first %s\n", raw.c_str(), seconds, what);
    std::fflush(stdout);
  }

 public:
  // Whether the picture's middle is near the colour.
  static bool middleIs(const QImage& picture, QColor colour, int tolerance = 24) {
    return pointIs(picture, 0.5, 0.5, colour, tolerance);
  }
  // Whether the picture is near the colour at that point, given in fractions of its sides.
  static bool pointIs(const QImage& picture, double x, double y, QColor colour,
                      int tolerance = 24) {
    if (picture.isNull()) return false;
    const QColor there = picture.pixelColor(static_cast<int>(x * (picture.width() - 1)),
                                            static_cast<int>(y * (picture.height() - 1)));
    return std::abs(there.red() - colour.red()) <= tolerance &&
           std::abs(there.green() - colour.green()) <= tolerance &&
           std::abs(there.blue() - colour.blue()) <= tolerance;
  }

 protected:
  // Runs the studio's queue with the host's clock, Qt's events and each row's own turn (an NDI
  // sender's next picture) until the condition holds; false after 30 s.
  bool until(const std::function<bool()>& condition, double seconds = 30) {
    const auto start = Clock::now();
    auto last = start;
    for (;;) {
      const auto now = Clock::now();
      main.advance(std::min(std::chrono::duration<double>(now - last).count(), 0.02));
      last = now;
      main.runUntilIdle();
      processEvents();
      for (const auto& turn : turns) turn();
      if (condition()) return true;
      if (now - start > std::chrono::duration<double>(seconds)) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  void settle() {
    for (int round = 0; round < 5; ++round) {
      main.runUntilIdle();
      processEvents();
    }
  }
  // Qt's events, and the widgets let go of since, as the application's own event loop deletes
  // them (processing events alone leaves them shown).
  static void processEvents() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The scripted camera hands out its next picture whenever the capture has taken the last, and
  // at least four a second whatever the capture does (a capture that opens while a picture is
  // on its way must not wait for one for ever), on a thread of its own until the test ends.
  void feedCamera() {
    feeder = std::jthread([calls = v4l2](const std::stop_token& stop) {
      std::size_t taken = 0;
      auto last = Clock::now();
      while (!stop.stop_requested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!calls->isOpen(cameraNode)) continue;
        const std::size_t now = calls->ioctlCount(cameraNode);
        if (now == taken && Clock::now() - last < std::chrono::milliseconds(250)) continue;
        taken = now;
        last = Clock::now();
        const auto at =
            std::chrono::duration_cast<std::chrono::microseconds>(last.time_since_epoch()).count();
        calls->deliver(cameraNode, {TestSupport::TestPictures::yuyv(1280, 720, cameraColour),
                                    std::nullopt, at / 1'000'000, at % 1'000'000, true});
      }
    });
  }

  // This computer: the camera on udev's testbed, its capture calls scripted; the sound server
  // and the X server of the test's own, which this process's clients find through the
  // environment; the stand-in NDI runtime.
  InputKitTests::UdevTestbed testbed;
  std::shared_ptr<TestSupport::ScriptedV4l2Calls> v4l2 =
      std::make_shared<TestSupport::ScriptedV4l2Calls>();
  std::jthread feeder;
  TestSupport::PulseAudioDaemon sound{"tessary_add_source", 48000};
  TestSupport::XvfbServer screens{1280, 720, 2};
  TestSupport::ScopedVariables sessionsHere{
      {{"PULSE_SERVER", sound.server()}, {"DISPLAY", screens.display()}}};
  const InputKit::DeviceCatalog catalog{sessions()};
  const std::string ndiFolder = NDIBridgeTesting::FakeNdiRuntime::folder("complete");
  const NDIBridgeTesting::FakeNdiRuntime ndi{InputKit::NDIRuntime::load(ndiFolder)};
  TestSupport::TemporaryFolder home;

  std::vector<std::function<void()>> turns;
  std::shared_ptr<SoundKit::SoundEngine> engineSound;
  Platform::SerialQueue work{"Tessary test sources"};
  ViewTests::MakeThreads makes;
  std::vector<std::filesystem::path> picks;
  QovVovividir::LiveContext live;
  std::unique_ptr<QovVovividir::SourcesPage> page;
  // The last picture a wait for one saw, and what the studio said of the source then.
  QImage lastPicture;
  std::string lastHealth;

 private:
  std::shared_ptr<ChooseStepTools> tools_;
};

}  // namespace AddSourceEndToEnd
