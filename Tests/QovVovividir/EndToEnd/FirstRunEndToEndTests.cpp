// A new church's first Sunday through the program's own window, from nothing saved to a service
// going out and back: the whole shell over the real studio holder, setup store, engine,
// recorder and stream output, its stream key in the desktop's keyring (run by
// keyring-session.sh in a D-Bus session of its own with gnome-keyring) and its one camera on a
// udev testbed (under umockdev's preload library), streaming to a real nginx; ffprobe reads what
// nginx received. Only QtTest's clicks and keys drive it, through the widgets' identifiers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "InputKit/Runtime/UdevTestbed.h"
#include "Integration/Pipeline/HarnessChurch.h"
#include "OutputKit/Service/StreamKeys.h"
#include "QovVovividir/Kit/Layout/Sidebar.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Pieces/Destinations/DestinationIcon.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/TessaryApp/ShellFixture.h"
#include "QovVovividir/ThisSunday/People/PartStill.h"
#include "Support/CommandOutput.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/ScopedVariables.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using QovVovividir::LiveModel;
using QovVovividir::PreparePage;
using Screen = LiveModel::Screen;
using Strings = std::vector<std::string>;

const std::string streamKey = "first-run-key-4410";
constexpr const char* cameraName = "Pulpit Camera";
constexpr const char* grabs = "Prepare/FirstRunEndToEnd";

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// This computer as a new church finds it: one camera on udev's testbed and one microphone on a
// sound server of the test's own, which the studio's device catalogue reports (it asks the
// session's sound server, and no X server). Whatever the studio makes of them gives the marked
// test picture and the marked tone.
struct NewChurchComputer {
  NewChurchComputer() {
    testbed.add("video4linux", "video0", "", {{"name", cameraName}},
                {{"DEVNAME", "/dev/video0"}, {"ID_V4L_CAPABILITIES", ":capture:"}});
    microphone = sound.loadModule("module-remap-source",
                                  "master=" + sound.monitor() +
                                      " source_name=desk channels=1 channel_map=mono "
                                      "source_properties='device.description=\"Sound desk\"'");
  }

  Studio::Rig::Inputs inputs() const {
    return [phase = phase](std::shared_ptr<SoundKit::SoundEngine> engine) {
      return std::shared_ptr<InputKit::InputMaker>(
          std::make_shared<ServiceHarness::MarkedInputs>(std::move(engine), phase));
    };
  }

  InputKitTests::UdevTestbed testbed;
  TestSupport::PulseAudioDaemon sound{"tessary_first_run", 48000};
  std::string microphone;
  TestSupport::ScopedVariables sessions{{{"PULSE_SERVER", sound.server()}, {"DISPLAY", ":4711"}}};
  std::shared_ptr<ServiceHarness::MarkerPhase> phase =
      std::make_shared<ServiceHarness::MarkerPhase>();
};

// The colour at a point of the test picture fitted at 16:9 in the middle of `picture`, the point
// given in fractions of the fitted picture's width and height.
QColor fittedColour(const QImage& picture, double x, double y) {
  const double width = std::min<double>(picture.width(), picture.height() * 16.0 / 9.0);
  const double height = width * 9.0 / 16.0;
  const QPointF origin((picture.width() - width) / 2, (picture.height() - height) / 2);
  return picture.pixelColor(
      QPoint(static_cast<int>(origin.x() + x * width), static_cast<int>(origin.y() + y * height)));
}

// Whether the picture shows the marked test picture fitted at 16:9: the marker's patch over its
// top left corner video black (or white at its flash), the rest the flat grey of the test
// picture, neutral, and apart from the patch.
bool showsMarkedPicture(const QImage& picture) {
  const auto at = [&picture](double x, double y) { return fittedColour(picture, x, y); };
  const auto neutral = [](const QColor& colour) {
    return std::abs(colour.red() - colour.green()) < 16 &&
           std::abs(colour.green() - colour.blue()) < 16;
  };
  const auto near = [](const QColor& one, const QColor& other) {
    return std::abs(one.red() - other.red()) < 8 && std::abs(one.green() - other.green()) < 8 &&
           std::abs(one.blue() - other.blue()) < 8;
  };
  const QColor patch = at(0.12, 0.12);
  const QColor grey = at(0.6, 0.6);
  const bool patchLooks = neutral(patch) && (patch.lightness() < 40 || patch.lightness() > 215);
  return patchLooks && neutral(grey) && std::abs(grey.lightness() - patch.lightness()) > 40 &&
         near(grey, at(0.8, 0.35));
}

// Under a sanitizer the engine sheds its previews' load (their rate and size), so the stills of
// the review are counted there but not read.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool underSanitizer = true;
#else
constexpr bool underSanitizer = false;
#endif

// Whether the picture is the test picture caught in the darkest frames of its brightness ramp,
// where its flat grey is too near the patch's black to tell the two apart: flat, neutral, dark.
bool showsTheRampsDarkest(const QImage& picture) {
  const auto at = [&picture](double x, double y) { return fittedColour(picture, x, y); };
  const QColor grey = at(0.6, 0.6);
  const QColor other = at(0.8, 0.35);
  return std::abs(grey.red() - grey.blue()) < 16 && grey.lightness() < 60 &&
         std::abs(grey.lightness() - other.lightness()) < 8;
}

// "codec,…" of the file's first stream of that type, as ffprobe reads them.
std::string probed(const fs::path& file, const char* stream, const char* entries) {
  return TestSupport::commandOutput(std::string(TESSARY_FFPROBE) + " -v error -select_streams " +
                                    stream + " -show_entries stream=" + entries + " -of csv=p=0 '" +
                                    file.string() + "'");
}

// The loudest sound in the file, in dB of full scale, as ffmpeg's volume detector reads it;
// -1000 when it reads none.
double loudest(const fs::path& file) {
  const std::string said =
      TestSupport::commandOutput(std::string(TESSARY_FFMPEG) + " -hide_banner -nostats -i '" +
                                 file.string() + "' -vn -af volumedetect -f null - 2>&1");
  const std::string::size_type at = said.find("max_volume: ");
  return at == std::string::npos ? -1000 : std::stod(said.substr(at + 12));
}

class FirstRunEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InputKitTests::UdevTestbed::isMocked()) << "run under tools/umockdev-run.sh";
    ASSERT_EQ(computer.sound.failure(), "");
    ASSERT_EQ(computer.microphone, "");
  }

  void TearDown() override { app.reset(); }

  // Starts the program over the empty church: its studio opens behind the saved sign-in.
  void start() {
    app = std::make_unique<ViewTests::ShellFixture>(ViewTests::HostedStudios{
        false, computer.inputs(),
        Studio::SecretStore::keychain(OutputKit::StreamKeys::keychainService)});
    window().activateWindow();
    QApplication::setActiveWindow(&window());
  }

  // Quits and starts the program again over what the first run left.
  void startAgain() {
    app->shell.reset();
    app->settleAll();
    app->start();
    window().activateWindow();
    QApplication::setActiveWindow(&window());
  }

  QovVovividir::MainWindow& window() { return app->window(); }
  Studio::Rig& rig() { return *app->host->rig(); }
  LiveModel& screens() { return app->host->screens(); }

  // Lets the studio's queue, its manual clock and Qt's events run until the condition holds,
  // the engine, encoders and nginx working meanwhile in real time; false after 20 s.
  bool until(const std::function<bool()>& condition) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    for (;;) {
      app->signInWorker.runUntilIdle();
      app->main.advance(0.02);
      QApplication::processEvents();
      if (condition()) return true;
      if (Clock::now() > deadline) return false;
      QTest::qWait(5);
    }
  }
  void settle() { app->settleAll(); }

  // The shown widgets of that kind inside the widget. By their own kind: the views' widgets
  // declare no meta-object of their own, so Qt's search would take any widget for them.
  template <class Widget>
  static std::vector<Widget*> shownInside(const QWidget& widget) {
    std::vector<Widget*> found;
    for (QWidget* each : widget.findChildren<QWidget*>()) {
      auto* kind = dynamic_cast<Widget*>(each);
      if (kind != nullptr && each->isVisible()) found.push_back(kind);
    }
    return found;
  }

  // The widget of that identifier shown in any of the program's windows; null when none shows.
  template <class Widget = QWidget>
  static Widget* shown(const std::string& identifier) {
    const QString name = QString::fromStdString(identifier);
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      QList<QWidget*> candidates = top->findChildren<QWidget*>(name);
      candidates.prepend(top);
      for (QWidget* each : candidates) {
        auto* kind = dynamic_cast<Widget*>(each);
        if (kind != nullptr && each->objectName() == name && each->isVisible()) return kind;
      }
    }
    return nullptr;
  }

  void click(const std::string& identifier) {
    QWidget* found = shown(identifier);
    ASSERT_NE(found, nullptr) << identifier << " is not shown";
    ASSERT_TRUE(found->isEnabled()) << identifier;
    QTest::mouseClick(found, Qt::LeftButton, {}, found->rect().center());
    settle();
  }

  void type(const std::string& identifier, const std::string& text) {
    auto* field = shown<QLineEdit>(identifier);
    ASSERT_NE(field, nullptr) << identifier;
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QString::fromStdString(text));
    settle();
  }

  // A key pressed on the main window, which the desktop makes the active one again once a
  // sheet over it has gone, as the offscreen platform does not.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QApplication::setActiveWindow(&window());
    QTest::keyClick(&window(), key, modifiers);
    settle();
  }

  void grab(std::string_view state) { ViewTests::saveGrab(window(), grabs, state); }

  // The first run's wizard shows on the Prepare screen.
  bool wizardShown() { return shown("firstrun") != nullptr; }

  StreamBase::SourceID camera() {
    for (const Studio::SavedInput& input : rig().inputs().all()) {
      if (input.kind == Studio::SavedInput::Kind::camera) return input.source();
    }
    ADD_FAILURE() << "no camera among the saved inputs";
    return StreamBase::SourceID("");
  }

  // The scenes that do not show the camera, by name.
  Strings scenesWithoutTheCamera() {
    Strings without;
    const SceneCore::LayerContent picture = SceneCore::LayerContent::picture(camera());
    for (const SceneCore::Scene& scene : rig().state().scenes.setup.scenes) {
      const bool shows = std::any_of(
          scene.layers.begin(), scene.layers.end(),
          [&](const SceneCore::Layer& layer) { return layer.content == picture && layer.visible; });
      if (!shows) without.push_back(scene.name);
    }
    return without;
  }

  // The texts the wizard shows in labels and single lines.
  Strings wizardTexts() {
    Strings texts;
    QWidget* wizard = shown("firstrun");
    if (wizard == nullptr) return texts;
    for (const QLabel* label : shownInside<QLabel>(*wizard)) {
      texts.push_back(label->text().toStdString());
    }
    for (const auto* line : shownInside<QovVovividir::OneLineText>(*wizard)) {
      texts.push_back(line->text().toStdString());
    }
    return texts;
  }

  // The review's line under a scene: the titles of its shown lines but sound, joined.
  std::string summaryOf(const SceneCore::Scene& scene) {
    std::string joined;
    for (const Studio::PartSummary::Line& line : rig().sunday().summary(scene).lines) {
      if (!line.shown || line.kind == Studio::PartSummary::Kind::sound) continue;
      joined += (joined.empty() ? "" : " \u00b7 ") + line.title;
    }
    return joined;
  }

  // The page the Prepare screen's sidebar highlights.
  std::optional<std::string> sidebarSelection() {
    QWidget* prepare = shown("prepare");
    const std::vector<QovVovividir::Sidebar*> sidebars =
        prepare != nullptr ? shownInside<QovVovividir::Sidebar>(*prepare)
                           : std::vector<QovVovividir::Sidebar*>{};
    QovVovividir::Sidebar* sidebar = sidebars.size() == 1 ? sidebars.front() : nullptr;
    if (sidebar == nullptr) {
      ADD_FAILURE() << "no sidebar on Prepare";
      return std::nullopt;
    }
    return sidebar->selected();
  }

  NewChurchComputer computer;
  TestSupport::TemporaryFolder served;
  TestSupport::NginxRtmpServer nginx{served / "nginx", streamKey, {}, true};
  std::unique_ptr<ViewTests::ShellFixture> app;
};

TEST_F(FirstRunEndToEnd, ANewChurchGoesFromNothingSavedToAServiceGoingOut) {
  // Opened with nothing saved, the window goes to Prepare, where the wizard asks the first
  // question with nothing picked and no page highlighted.
  const Clock::time_point opening = Clock::now();
  start();
  ASSERT_TRUE(until([&] { return wizardShown(); }));
  const double toWizard = secondsSince(opening);
  EXPECT_EQ(screens().screen.get(), Screen::prepare);
  EXPECT_EQ(rig().setup().answers(), std::nullopt);
  EXPECT_EQ(sidebarSelection(), std::nullopt);
  Strings inputs;
  for (const Studio::SavedInput& input : rig().inputs().all()) inputs.push_back(input.name);
  EXPECT_EQ(inputs, (Strings{cameraName, "Sound desk"})) << "the devices this computer has";
  ASSERT_NE(shown("firstrun.next"), nullptr);
  EXPECT_FALSE(shown("firstrun.next")->isEnabled());
  grab("step-1-asked");

  // 1. One camera: saved at once with the camera as the picture, every scene showing it.
  click("firstrun.switching.one");
  ASSERT_TRUE(rig().setup().answers().has_value());
  EXPECT_EQ(rig().setup().answers()->switching, Studio::SetupAnswers::Switching::oneCamera);
  EXPECT_EQ(rig().setup().answers()->picture, camera());
  auto* picture = shown<QComboBox>("firstrun.picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->currentText().toStdString(), cameraName);
  EXPECT_EQ(rig().state().scenes.setup.scenes.size(), 9u);
  EXPECT_EQ(scenesWithoutTheCamera(), Strings{});
  EXPECT_TRUE(wizardShown()) << "answering does not end the wizard";
  grab("step-1-one-camera");
  click("firstrun.next");

  // 2. Tessary sends it, to the church's own server added in the destination sheet.
  ASSERT_NE(shown("firstrun.next"), nullptr);
  EXPECT_FALSE(shown("firstrun.next")->isEnabled()) << "no sender chosen yet";
  click("firstrun.sender.us");
  ASSERT_TRUE(rig().setup().answers().has_value());
  EXPECT_EQ(rig().setup().answers()->sender, Studio::SetupAnswers::Sender::tessary);
  grab("step-2-sender");
  click("firstrun.destination.add");
  ASSERT_NE(shown("destination.sheet"), nullptr);
  click("destination.kind.custom");
  type("destination.address", "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live");
  type("destination.key", streamKey);
  ViewTests::saveGrab(*shown("destination.sheet"), grabs, "step-2-destination-sheet");
  click("destination.save");
  ASSERT_TRUE(until([&] { return shown("destination.sheet") == nullptr; }));
  ASSERT_EQ(rig().session().destinations().size(), 1u);
  const Studio::SavedDestination saved = rig().session().destinations()[0];
  EXPECT_EQ(saved.kind, Studio::SavedDestination::Kind::custom);
  EXPECT_EQ(saved.name, "Other server");
  EXPECT_EQ(rig().session().keys().read(saved.id), streamKey);
  EXPECT_NE(shown<QovVovividir::DestinationIcon>("firstrun.destination." + saved.id), nullptr)
      << "the destination's icon shows under the cards";
  grab("step-2-destination-added");
  click("firstrun.next");

  // 3. The nine scenes, each with its still of the camera, its name and its summary.
  // A still is drawn once, at whatever point of the test picture's brightness ramp it catches:
  // one caught in the ramp's darkest frames cannot be told from black, so it is passed over, and
  // most of the nine must show the marked picture plainly.
  std::vector<QovVovividir::PartStill*> stills;
  std::size_t plain = 0;
  ASSERT_TRUE(until([&] {
    stills = shownInside<QovVovividir::PartStill>(*shown("firstrun"));
    plain = 0;
    std::size_t darkest = 0;
    for (QWidget* still : stills) {
      const QImage drawn = still->grab().toImage();
      if (showsMarkedPicture(drawn)) {
        ++plain;
      } else if (showsTheRampsDarkest(drawn)) {
        ++darkest;
      }
    }
    return stills.size() == 9 && (underSanitizer || (plain + darkest == 9 && plain >= 5));
  })) << stills.size()
      << " stills shown, " << plain << " plainly marked";
  const Strings texts = wizardTexts();
  for (const SceneCore::Scene& scene : rig().state().scenes.setup.scenes) {
    SCOPED_TRACE(scene.name);
    EXPECT_NE(std::find(texts.begin(), texts.end(), scene.name), texts.end());
    const std::string summary = summaryOf(scene);
    EXPECT_EQ(summary, cameraName) << "only the camera is seen in a starting scene";
    EXPECT_NE(std::find(texts.begin(), texts.end(), summary), texts.end());
  }
  grab("step-3-scenes");
  click("firstrun.done");
  EXPECT_FALSE(wizardShown());
  EXPECT_EQ(screens().preparePage.get(), PreparePage::thisSunday);
  EXPECT_EQ(sidebarSelection(), std::optional<std::string>("thisSunday"));
  grab("this-sunday");

  // Live: "1" puts the first scene in Next and Space takes it, the Live monitor showing the
  // camera.
  press(Qt::Key_2, Qt::ControlModifier);
  ASSERT_EQ(screens().screen.get(), Screen::live);
  grab("live");
  const StreamBase::SceneID first = rig().state().scenes.setup.scenes.front().id;
  press(Qt::Key_1);
  EXPECT_EQ(rig().state().next, first);
  QWidget* liveMonitor = shown("monitor.live");
  ASSERT_NE(liveMonitor, nullptr);
  EXPECT_FALSE(showsMarkedPicture(liveMonitor->grab().toImage())) << "nothing on Live yet";
  const Clock::time_point taking = Clock::now();
  press(Qt::Key_Space);
  EXPECT_EQ(rig().liveScene(), first);
  ASSERT_TRUE(until([&] { return showsMarkedPicture(liveMonitor->grab().toImage()); }));
  const double toLive = secondsSince(taking);
  grab("live-on-air");

  // Go live with the saved destination: nginx gets one publish, of the program at 1080p30.
  click("toolbar.golive");
  ASSERT_NE(shown("golive"), nullptr);
  ViewTests::saveGrab(*shown("golive"), grabs, "go-live-sheet");
  click("golive.go");
  ASSERT_TRUE(until([&] {
    return rig().session().isLive() && rig().session().isStreaming() &&
           rig().session().isRecording() && nginx.recordings().size() == 1 &&
           fs::file_size(nginx.recordings()[0]) > 100'000;
  }));
  EXPECT_EQ(rig().said(), std::nullopt);
  grab("streaming");
  click("toolbar.end");
  ASSERT_NE(shown("end.confirm"), nullptr);
  ViewTests::saveGrab(*shown("end.confirm")->window(), grabs, "end-question");
  click("end.confirm");
  ASSERT_TRUE(until([&] {
    return !rig().session().isLive() && !rig().session().isStreaming() &&
           !rig().session().isRecording();
  }));
  grab("ended");
  ASSERT_EQ(nginx.recordings().size(), 1u) << "one publish";
  const fs::path received = nginx.recordings()[0];
  EXPECT_EQ(probed(received, "v:0", "codec_name,width,height,r_frame_rate"),
            "h264,1920,1080,30/1\n");
  EXPECT_EQ(probed(received, "a:0", "codec_name,sample_rate"), "aac,48000\n");
  EXPECT_GT(loudest(received), -30) << "the sound desk's tone is heard";
  // The recording on this computer holds the same program.
  std::vector<fs::path> parts;
  for (const auto& entry : fs::recursive_directory_iterator(app->folders.recordings)) {
    if (entry.path().extension() == ".mp4") parts.push_back(entry.path());
  }
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(probed(parts[0], "v:0", "codec_name,width,height"), "h264,1920,1080\n");
  EXPECT_EQ(probed(parts[0], "a:0", "codec_name,sample_rate"), "aac,48000\n");

  // Started again: no wizard, the answers and the destination with its key back.
  const Studio::SetupAnswers answers = *rig().setup().answers();
  startAgain();
  ASSERT_NE(app->host->rig(), nullptr);
  EXPECT_EQ(screens().screen.get(), Screen::live);
  EXPECT_EQ(rig().setup().answers(), answers);
  ASSERT_EQ(rig().session().destinations().size(), 1u);
  EXPECT_EQ(rig().session().destinations()[0], saved);
  EXPECT_EQ(rig().session().keys().read(saved.id), streamKey);
  press(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(screens().screen.get(), Screen::prepare);
  EXPECT_FALSE(wizardShown());
  EXPECT_EQ(sidebarSelection(), std::optional<std::string>("thisSunday"));
  grab("reopened");

  std::printf("[ times    ] open -> wizard %.2f s, Space -> Live %.2f s\n", toWizard, toLive);
}

}  // namespace
