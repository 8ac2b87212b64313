#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Prepare/FirstRun/SetupQuestions.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Support/RigFixture.h"

// The setup questions over a church's real studio (RigFixture: real parts in a temporary
// folder, scripted inputs), shown in a window of the canvas colour and driven through QtTest.
namespace SetupQuestionsFixtures {

using namespace RigFixtures;
using QovVovividir::SetupQuestions;
using Answers = Studio::SetupAnswers;
using Switching = Answers::Switching;
using Sender = Answers::Sender;
using SceneCore::GraphicKind;

class SetupQuestionsTest : public RigTest {
 protected:
  void TearDown() override {
    view.reset();
    RigTest::TearDown();
    QApplication::processEvents();
  }

  // The church opened over the show given, or the starting order of service without one.
  void openChurch(std::optional<SceneCore::SceneSetup> show = std::nullopt,
                  Studio::SavedInputs::List inputs = churchInputs()) {
    if (show) saveShow(*show);
    open(std::move(inputs));
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  }

  void ask(int question, bool firstRun) {
    view = std::make_unique<SetupQuestions>(*rig, question, firstRun);
    view->setAutoFillBackground(true);
    QPalette colours = view->palette();
    colours.setColor(QPalette::Window, QovVovividir::Theme::canvas());
    view->setPalette(colours);
    view->resize(1100, 820);
    view->show();
    settle();
  }

  void settle() {
    for (int round = 0; round < 3; ++round) {
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }

  // The kit's widgets carry no meta-object of their own: found by name, then cast.
  template <class T = QAbstractButton>
  T* find(std::string_view id) const {
    return dynamic_cast<T*>(
        view->findChild<QWidget*>(QString::fromUtf8(id.data(), static_cast<int>(id.size()))));
  }
  // The widget of that name, which must be there.
  template <class T = QAbstractButton>
  T& the(std::string_view id) const {
    T* found = find<T>(id);
    if (found == nullptr) throw std::runtime_error("no " + std::string(id));
    return *found;
  }
  // How many widgets of that class lie inside the widget, in its own window (not in a sheet).
  // The kit's widgets carry no meta-object of their own, so Qt's search cannot tell them apart.
  template <class T>
  int count(const QWidget& inside) const {
    int found = 0;
    for (QWidget* each : inside.findChildren<QWidget*>()) {
      if (dynamic_cast<T*>(each) != nullptr && each->window() == inside.window()) ++found;
    }
    return found;
  }
  bool shown(std::string_view id) const {
    const QWidget* found = find<QWidget>(id);
    return found != nullptr && found->isVisibleTo(view.get());
  }
  // The text of a wrapped line; empty while it is hidden.
  QString line(std::string_view id) const {
    const auto* text = find<QovVovividir::WrappedText>(id);
    return text != nullptr && text->isVisibleTo(view.get()) ? text->text() : QString();
  }
  void press(std::string_view id) {
    QAbstractButton* found = find(id);
    ASSERT_NE(found, nullptr) << id;
    ASSERT_TRUE(found->isVisibleTo(view.get())) << id;
    QTest::mouseClick(found, Qt::LeftButton, {}, found->rect().center());
    settle();
  }

  const std::optional<Answers>& answers() const { return rig->setup().answers(); }
  const SceneCore::SceneSetup& show() const {
    return rig->runner().controller().state().scenes.setup;
  }
  // How many top-level graphic layers of each kind the scenes hold, and how many are visible.
  std::map<GraphicKind, int> graphics(bool visibleOnly = false) const {
    std::map<GraphicKind, int> counted;
    for (const SceneCore::Scene& scene : show().scenes) {
      for (const SceneCore::Layer& layer : scene.layers) {
        const auto* graphic = layer.content.as<SceneCore::LayerContent::GraphicCase>();
        if (graphic != nullptr && (!visibleOnly || layer.visible)) ++counted[graphic->kind];
      }
    }
    return counted;
  }

  std::filesystem::path grab(std::string_view state) {
    settle();
    return ViewTests::saveGrab(*view, "Prepare", state);
  }

  std::unique_ptr<SetupQuestions> view;
};

// A show whose scenes carry visible graphics of every kind over the front camera.
inline SceneCore::SceneSetup wordsShow() {
  using namespace ProgramFixtures;
  SceneCore::Scene worship = scene("worship", {graphic("worship-name", GraphicKind::lowerThird),
                                               graphic("worship-bar", GraphicKind::seriesBar),
                                               graphic("worship-countdown", GraphicKind::countdown),
                                               picture("worship-front", "camA")});
  SceneCore::Scene sermon = scene(
      "sermon", {graphic("sermon-slides", GraphicKind::sermonSlides),
                 graphic("sermon-message", GraphicKind::message), picture("sermon-side", "camB")});
  SceneCore::SceneSetup setup;
  setup.scenes = std::vector<SceneCore::Scene>{worship, sermon};
  return setup;
}

}  // namespace SetupQuestionsFixtures
