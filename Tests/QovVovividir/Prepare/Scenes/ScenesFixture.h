#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"
#include "QovVovividir/Prepare/Scenes/ScenesList.h"
#include "QovVovividir/Prepare/Scenes/ScenesPage.h"
#include "QovVovividir/Support/Grabs.h"
#include "SceneCore/ShowBuilders.h"

// The Scenes page and its parts over a church's real studio (the rig over a temporary folder:
// real scene board, stack editors, Sunday actions, engine and renderer; scripted inputs), with
// helpers to find its controls by their identifiers, choose a row's menu items and answer its
// questions as a person would.
namespace ScenesFixtures {

using QovVovividir::EditableRow;
using QovVovividir::ScenesPage;

class ScenesTest : public SheetFixtures::SheetTest {
 protected:
  void TearDown() override {
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SheetFixtures::SheetTest::TearDown();
  }

  // Opens the church's studio over that show, saved as its week first, once it has launched.
  void openShow(const SceneCore::SceneSetup& show,
                std::optional<Studio::SavedInputs::List> inputs = RigFixtures::churchInputs(),
                StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd) {
    saveShow(show);
    open(std::move(inputs), false, canvas);
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  }

  // The page at that size, shown in a window of its own, with the real add-a-source wizard
  // behind "Add layer".
  void makePage(QSize size = {1440, 900}) {
    page = std::make_unique<ScenesPage>(
        *rig, std::nullopt, QovVovividir::SourcesAddSheet::wizard({main, live, {}, {}}));
    page->resize(size);
    page->show();
    settleAll();
  }

  void settleAll() {
    for (int round = 0; round < 5; ++round) {
      main.runUntilIdle();
      QApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  // The page's child of that identifier and type; none when there is none. The kit's widgets
  // without a meta-object of their own are found by name and checked by cast.
  template <class T>
  T* named(const QString& name) const {
    return dynamic_cast<T*>(page->findChild<QWidget*>(name));
  }
  template <class T>
  T* named(const char* name) const {
    return named<T>(QString::fromUtf8(name));
  }

  // Clicks the button of that identifier, as the pointer does, and lets the studio answer.
  void click(const QString& name) {
    auto* button = named<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }

  // The titles of the menu of the list's row at that position from 1.
  std::vector<std::string> rowMenu(int position) const {
    std::vector<std::string> titles;
    if (EditableRow* row = page->list().row(position - 1)) {
      for (const auto& action : row->inputs().menu) titles.push_back(action.title);
    }
    return titles;
  }

  // Chooses the item of that title of the list row's menu, as a click on it does.
  void chooseRowMenu(int position, const std::string& title) {
    chooseMenuItem(page->list().row(position - 1), title);
  }

  // Chooses the item of that title of an editable row's menu, and lets the studio answer.
  void chooseMenuItem(EditableRow* row, const std::string& title) {
    ASSERT_NE(row, nullptr);
    QAction* found = nullptr;
    for (QAction* item : row->menu().actions()) {
      if (item->text().replace("&&", "&").toStdString() == title) found = item;
    }
    ASSERT_NE(found, nullptr) << title;
    found->trigger();
    settleAll();
  }

  // Answers an open question with its button of that role, and lets the studio answer.
  void answer(QMessageBox* box, QMessageBox::ButtonRole role) {
    ASSERT_NE(box, nullptr);
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      if (box->buttonRole(button) == role) chosen = button;
    }
    ASSERT_NE(chosen, nullptr) << "no button of role " << role;
    chosen->click();
    settleAll();
  }

  // The show's scene names (their types when unnamed), in order.
  std::vector<std::string> sceneNames() const {
    std::vector<std::string> names;
    for (const SceneCore::Scene& scene : rig->scenes()) {
      names.push_back(scene.name.empty() ? scene.type : scene.name);
    }
    return names;
  }
  const SceneCore::Scene* shownScene() const { return rig->board().scene(); }

  void grab(std::string_view state) { ViewTests::saveGrab(*page, "Scenes", state); }

  QovVovividir::LiveContext live;
  std::unique_ptr<ScenesPage> page;
};

// A scene of that id, name and type, with the given layers over its Holding slide layer.
inline SceneCore::Scene namedScene(const std::string& id, const std::string& name,
                                   const std::string& type,
                                   const std::vector<SceneCore::Layer>& layers = {}) {
  SceneCore::Scene made = ShowBuilders::scene(id, layers);
  made.name = name;
  made.type = type;
  return made;
}

}  // namespace ScenesFixtures
