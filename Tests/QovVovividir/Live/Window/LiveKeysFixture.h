#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Time/Date.h"
#include "QovVovividir/Live/Window/LiveKeys.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/Support/RigFixture.h"
#include "SupportKit/CrashJournal.h"

namespace LiveKeysFixtures {

using namespace RigFixtures;

// The scenes of the key tests: worship shows both cameras (so its rows carry key letters), the
// side camera hidden, under the pastor's lower third; the notices put a message on air. Past
// the first three, plain scenes "s4", "s5", … up to `count`.
inline SceneCore::SceneSetup keyShow(int count = 3) {
  using namespace ProgramFixtures;
  Scene worship = scene("worship", {sticky(graphic("worship-name", GraphicKind::lowerThird)),
                                    picture("worship-front", "camA"),
                                    hidden(picture("worship-side", "camB"))});
  worship.graphics.lowerThird = LowerThird{"Anna Berg", "Pastor", std::nullopt};
  Scene sermon = scene("sermon", {picture("sermon-cam", "camB")});
  Scene notices = scene("notices", {graphic("notices-message", GraphicKind::message),
                                    picture("notices-cam", "camA")});
  notices.graphics.message = Message{"Coffee", "in the hall", std::nullopt};
  SceneSetup setup;
  std::vector<Scene> scenes{worship, sermon, notices};
  for (int n = 4; n <= count; ++n) scenes.push_back(scene("s" + std::to_string(n)));
  setup.scenes = scenes;
  setup.holdingSlide.layers = {words("holding-words")};
  return setup;
}

// The carry-on journal an interrupted service of the sermon left behind, as a crash leaves it.
inline void leaveAnInterruptedService(const Studio::Folders& folders) {
  std::filesystem::create_directories(folders.root);
  SupportKit::CrashJournal journal(folders.place().journal, 60);
  SupportKit::CrashJournalEntry entry;
  entry.run = "run";
  entry.scene = "sermon";
  entry.time = Platform::Date::now();
  ASSERT_TRUE(journal.write(entry));
}

// Notices on air by a cut and worship in Next, as the live views' tests begin.
inline void noticesOnAirWorshipInNext(Studio::Rig& rig) {
  rig.switcher().putInNext(SceneID("notices"));
  rig.switcher().cut();
  rig.switcher().putInNext(SceneID("worship"));
}

// A control that keeps the keyboard focus and notes every key that reaches it, but for the
// presses of the modifier keys themselves, which QtTest sends around a key with modifiers.
class KeyCatcher : public QWidget {
 public:
  KeyCatcher() { setFocusPolicy(Qt::StrongFocus); }
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt &&
        key != Qt::Key_Meta) {
      keys.push_back(key);
    }
    event->accept();
  }
};

// The church's studio with the key map installed over the live window's state, and a window
// holding a focused key catcher beside a text field.
class LiveKeysTest : public RigTest {
 protected:
  void openWith(int scenes) { openWith(keyShow(scenes), churchInputs()); }
  void openWith(const SceneCore::SceneSetup& show, Studio::SavedInputs::List inputs) {
    saveShow(show);
    open(std::move(inputs));
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
    auto* column = new QVBoxLayout(&window);
    column->addWidget(catcher);
    column->addWidget(field);
    window.resize(320, 120);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    catcher->setFocus();
    keys.install(*rig, model);
  }

  // Real inputs (a slide deck's) end on threads of their own and tell the main queue, which
  // must outlive them.
  void TearDown() override {
    keys.remove();
    if (rig) rig->inputs().keepRunning({});
    RigTest::TearDown();
    EXPECT_TRUE(eventually([&] { return maker->realInputsEnded(); }));
  }

  // Notices on air by a cut, the worship scene in Next and listed, no music break: where every
  // key's effect is measured from.
  void startPosition() {
    if (rig->switcher().musicBreakOn()) rig->switcher().musicBreak();
    rig->switcher().putInNext(SceneID("notices"));
    rig->switcher().cut();
    rig->switcher().putInNext(SceneID("worship"));
    rig->layers().showList(true);
    rig->layers().select(std::nullopt);
    main.runUntilIdle();
  }

  // Every sheet closed, nothing reordered, the Live screen shown.
  void openAll() {
    for (auto* flag : {&model.goLive, &model.end, &model.nextService, &model.addLayer,
                       &model.setPIN, &model.enterPIN, &model.reordering}) {
      flag->set(false);
    }
    model.screen.set(QovVovividir::LiveModel::Screen::live);
  }

  std::optional<Studio::LayerItem> row(const std::string& id) const {
    const std::vector<Studio::LayerItem> rows = rig->rows();
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Studio::LayerItem& each) {
      return each.id.rawValue == id;
    });
    if (found == rows.end()) return std::nullopt;
    return *found;
  }

  std::optional<SceneID> liveScene() const { return rig->state().live.side.composition.scene; }

  QWidget window;
  KeyCatcher* catcher = new KeyCatcher;
  QLineEdit* field = new QLineEdit;
  QovVovividir::LiveModel model;
  QovVovividir::LiveKeys keys;
};

}  // namespace LiveKeysFixtures
