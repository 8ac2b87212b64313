#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/ThisSunday/Order/OrderOfServiceStep.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Setup/SundayActions.h"

// The This Sunday screen's order-of-service step over a church's real studio (real scene board,
// stack editors, Sunday actions, plan store and renderer; scripted inputs), its state in a real
// model over the user's defaults, with helpers to press its keys and choose its rows' menus as
// a person would.
namespace SundayPartsFixtures {

using QovVovividir::EditableRow;
using QovVovividir::OrderOfServiceStep;
using QovVovividir::ThisSundayModel;
using StreamBase::SceneID;

// Parts named "Part 1" … with ids "p1" …, each showing the front camera.
inline std::vector<SceneCore::Scene> numberedParts(int count) {
  std::vector<SceneCore::Scene> parts;
  for (int index = 1; index <= count; ++index) {
    const std::string number = std::to_string(index);
    parts.push_back(ScenesFixtures::namedScene("p" + number, "Part " + number, "Worship",
                                               {ShowBuilders::picture("front" + number, "camA")}));
  }
  return parts;
}

class SundayPartsTest : public ScenesFixtures::ScenesTest {
 protected:
  void TearDown() override {
    step.reset();
    settleAll();
    model.reset();
    ScenesTest::TearDown();
  }

  void openParts(const std::vector<SceneCore::Scene>& parts) {
    SceneCore::SceneSetup show;
    show.scenes = parts;
    openShow(show);
    model = std::make_unique<ThisSundayModel>(defaults);
  }

  // The step at that size in a window of its own, with the real add-a-source wizard behind
  // "Add layer".
  void makeStep(QSize size = {1200, 760}) {
    step = std::make_unique<OrderOfServiceStep>(
        *rig, *model, std::nullopt, QovVovividir::SourcesAddSheet::wizard({main, live, {}, {}}));
    step->resize(size);
    step->show();
    settleAll();
  }

  template <class T>
  T* inStep(const QString& name) const {
    return dynamic_cast<T*>(step->findChild<QWidget*>(name));
  }
  template <class T>
  T* inStep(const char* name) const {
    return inStep<T>(QString::fromUtf8(name));
  }

  // The words of the step's one-line text of that identifier; none when there is no such text.
  std::string lineText(const char* name) const {
    const auto* text = inStep<QovVovividir::OneLineText>(name);
    EXPECT_NE(text, nullptr) << name;
    return text == nullptr ? std::string() : text->text().toStdString();
  }

  void clickIn(const char* name) {
    auto* button = inStep<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }

  // A key going down on the list panel; `repeat` as a key held down sends it again.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false) {
    QWidget& panel = step->list();
    panel.setFocus();
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
    QApplication::sendEvent(&panel, &event);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(), repeat);
    QApplication::sendEvent(&panel, &up);
    settleAll();
  }

  EditableRow* rowAt(int position) const { return step->list().row(position - 1); }

  void chooseMenu(int position, const std::string& title) {
    chooseMenuItem(rowAt(position), title);
  }

  std::vector<std::string> partIDs() const {
    std::vector<std::string> ids;
    for (const SceneCore::Scene& part : rig->scenes()) ids.push_back(part.id.rawValue);
    return ids;
  }
  // The rows' names and identifiers, top to bottom, and which of them is marked selected.
  std::vector<std::string> rowNames() const {
    std::vector<std::string> names;
    for (int index = 0; index < step->list().rowCount(); ++index) {
      names.push_back(step->list().row(index)->inputs().name);
    }
    return names;
  }
  std::vector<int> markedRows() const {
    std::vector<int> marked;
    for (int index = 0; index < step->list().rowCount(); ++index) {
      if (step->list().row(index)->inputs().selected) marked.push_back(index + 1);
    }
    return marked;
  }

  void grab(std::string_view state) { ViewTests::saveGrab(*step, "SundayParts", state); }

  std::unique_ptr<ThisSundayModel> model;
  std::unique_ptr<OrderOfServiceStep> step;
};

}  // namespace SundayPartsFixtures
