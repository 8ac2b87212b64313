#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "InputKit/Contract/CameraConfig.h"
#include "InputKit/Contract/FileConfig.h"
#include "InputKit/Contract/SoundDeviceConfig.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddSourceDialog.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"
#include "QovVovividir/Prepare/AddSource/Sheet/StepBars.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "Telemetry/Values/TelemetryEvent.h"

namespace SourcesAddSheetFixtures {

using QovVovividir::AddKind;
using QovVovividir::SourcesAddSheet;
using Step = Telemetry::TelemetryEvent::AddStep;
using SourceKind = Telemetry::TelemetryEvent::SourceKind;
using Target = QovVovividir::AddLayerSheet::Target;
using Preset = QovVovividir::AddLayerSheet::Preset;
using Studio::SourceChoice;

inline SourceChoice camera(const std::string& device, const std::string& name) {
  return {name, "Camera", InputKit::CameraConfig{device, name}};
}
inline SourceChoice soundDesk(const std::string& device, const std::string& name) {
  return {name, "Sound",
          InputKit::SoundDeviceConfig{device, name, InputKit::SoundChannels::pair(1)}};
}
inline SourceChoice video(const std::filesystem::path& file, const std::string& name) {
  return {
      name, "Video",
      InputKit::FileConfig{Platform::Url::fromFilePath(file), InputKit::FileConfig::AtEnd::loop}};
}

// A choose step standing in for the real one: it keeps what the wizard handed it, so that the
// test chooses, says problems and adds saved inputs as the step would.
struct ScriptedStep {
  int made = 0;
  std::optional<AddKind> kind;
  std::vector<Studio::SavedInput> existing;
  std::function<void(const Studio::SavedInput&)> addExisting;
  Platform::Observable<std::vector<SourceChoice>>* chosen = nullptr;
  Platform::Observable<std::optional<std::string>>* problem = nullptr;
  const Platform::Observable<std::optional<StreamBase::SourceID>>* trial = nullptr;

  QovVovividir::ChooseStepFactory factory() {
    return [this](const QovVovividir::ChooseStepInputs& inputs) {
      ++made;
      kind = inputs.kind;
      existing = inputs.existing;
      addExisting = inputs.addExisting;
      chosen = &inputs.chosen;
      problem = &inputs.problem;
      trial = &inputs.trial;
      auto step = std::make_unique<QWidget>();
      step->setObjectName(QStringLiteral("test.choosestep"));
      return step;
    };
  }
};

// What the wizard is opened with.
struct Opening {
  std::optional<StreamBase::SceneID> scene;
  std::optional<QovVovividir::BrevaneContent> content;
  std::optional<Target> layer;
  std::optional<Preset> preset;
};

// The wizard in the Prepare screen's own window-modal sheet over the test's window, on the
// church's real studio, its usage reports kept in a list. A test may give the choose step.
class SourcesAddSheetTest : public SheetFixtures::SheetTest {
 protected:
  void TearDown() override {
    delete dialog.data();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SheetFixtures::SheetTest::TearDown();
  }

  // Over the test's window unless another is given.
  SourcesAddSheet* openSheet(Opening opening = {}, QWidget* over = nullptr) {
    SourcesAddSheet::Setting setting{
        viewsMain != nullptr ? *viewsMain : main, live, choose,
        [this](const Telemetry::TelemetryEvent& event) { reports.push_back(event); }};
    // The Prepare screen's sheet opens the wizard with nothing; the test's opening in its place.
    const QovVovividir::AddLayerSheet::Wizard wizard =
        [setting, opening](Studio::Rig& studio, const std::optional<StreamBase::SceneID>&,
                           const std::optional<QovVovividir::BrevaneContent>&,
                           const std::optional<Target>&, const std::optional<Preset>&,
                           QovVovividir::AddLayerSheet::Close closing) {
          return SourcesAddSheet::wizard(setting)(studio, opening.scene, opening.content,
                                                  opening.layer, opening.preset,
                                                  std::move(closing));
        };
    auto* made = new QovVovividir::AddSourceDialog(*rig, opening.content, wizard,
                                                   over != nullptr ? over : &window);
    made->setAttribute(Qt::WA_DeleteOnClose);
    made->open();
    dialog = made;
    settle();
    return sheet();
  }

  SourcesAddSheet* sheet() const {
    QovVovividir::AddSourceDialog* open = dialog.data();
    return open != nullptr ? dynamic_cast<SourcesAddSheet*>(open->wizard()) : nullptr;
  }
  // The wizard and its window; the test has checked that they are open.
  SourcesAddSheet& wizard() const {
    SourcesAddSheet* open = sheet();
    if (open == nullptr) throw std::logic_error("the sheet is not open");
    return *open;
  }
  QovVovividir::AddSourceDialog& host() const {
    QovVovividir::AddSourceDialog* open = dialog.data();
    if (open == nullptr) throw std::logic_error("the sheet is not open");
    return *open;
  }

  // The widget of that name on the sheet, when it is shown.
  template <class T = QWidget>
  T* shown(const char* name) const {
    QovVovividir::AddSourceDialog* open = dialog.data();
    if (open == nullptr) return nullptr;
    T* found = open->findChild<T*>(QString::fromUtf8(name));
    return found != nullptr && found->isVisible() ? found : nullptr;
  }
  std::string text(const char* name) const {
    auto* found = dynamic_cast<QovVovividir::WrappedText*>(shown(name));
    return found != nullptr ? found->text().toStdString() : std::string("(not shown)");
  }
  void click(const char* name) {
    auto* button = shown<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
  }
  // The sheet's window at the front, so that its keys reach it.
  void activate() {
    host().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host()));
  }
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&host(), static_cast<Qt::Key>(key), modifiers);
    settle();
  }

  // A show of three scenes (worship, sermon, notices) over the church's cameras, ready.
  void openChurch() {
    saveShow(ProgramFixtures::churchShow());
    openReady();
  }

  // The wizard's choose step is the scripted one.
  void scriptChoose() { choose = step.factory(); }
  void chooseNow(std::vector<SourceChoice> choices) {
    ASSERT_NE(step.chosen, nullptr);
    step.chosen->set(std::move(choices));
    settle();
  }

  QovVovividir::LiveContext live;
  QovVovividir::ChooseStepFactory choose;
  ScriptedStep step;
  // Where the wizard's library views post their work: the studio's queue unless a test's
  // library answers on its own.
  Platform::MainQueue* viewsMain = nullptr;
  std::vector<Telemetry::TelemetryEvent> reports;
  QPointer<QovVovividir::AddSourceDialog> dialog;
};

}  // namespace SourcesAddSheetFixtures
