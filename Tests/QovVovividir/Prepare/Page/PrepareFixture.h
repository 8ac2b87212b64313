#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Layout/SidebarButton.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Prepare/Page/PrepareChildren.h"
#include "QovVovividir/Prepare/Page/PrepareView.h"
#include "Studio/Setup/SetupAnswers.h"

// The Prepare screen over a church's real studio (SheetTest: real parts in a temporary folder),
// in a stack of screens as the live window holds it, so that leaving it for another screen and
// coming back is what the window does.
namespace PrepareFixtures {

using QovVovividir::LiveModel;
using QovVovividir::PrepareChildren;
using QovVovividir::PreparePage;
using QovVovividir::PrepareView;
using Studio::SetupAnswers;

class PrepareTest : public SheetFixtures::SheetTest {
 protected:
  void TearDown() override {
    screens.reset();
    settle();
    SheetTest::TearDown();
  }

  // Opens a new church: no answers saved unless told, the starting show and inputs.
  void openChurch(bool answered = false) {
    open();
    if (answered) answer(SetupAnswers{});
  }

  void answer(const SetupAnswers& answers) { rig->setup().answer(answers, false); }

  // The screen with those pages, shown, at that size.
  void makeView(PrepareChildren children = {}, QSize size = {1440, 900}) {
    screens = std::make_unique<QStackedWidget>();
    elsewhere = new QWidget;
    view = new PrepareView(*rig, "St Anne's", model, nullptr, std::move(children));
    screens->addWidget(elsewhere);
    screens->addWidget(view);
    screens->resize(size);
    screens->show();
    showPrepare();
  }

  void showPrepare() {
    screens->setCurrentWidget(view);
    settleAll();
  }
  void leavePrepare() {
    screens->setCurrentWidget(elsewhere);
    settleAll();
  }

  // The studio's queue, Qt's events and the widgets let go.
  void settleAll() {
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
  }

  QWidget* named(const QString& name) const { return screens->findChild<QWidget*>(name); }
  QAbstractButton* button(const QString& name) const {
    return screens->findChild<QAbstractButton*>(name);
  }
  void click(const QString& name) {
    QAbstractButton* found = button(name);
    ASSERT_NE(found, nullptr) << name.toStdString();
    QTest::mouseClick(found, Qt::LeftButton);
    settleAll();
  }
  // The page area's content's name: "firstrun", a page's or a stand-in's.
  QString shown() const { return view->content() ? view->content()->objectName() : QString(); }
  // The sidebar entries drawn as chosen.
  std::vector<std::string> highlighted() const {
    std::vector<std::string> lit;
    for (PreparePage page : QovVovividir::preparePages) {
      const std::string id = "prepare." + std::string(QovVovividir::name(page));
      auto* entry = dynamic_cast<QovVovividir::SidebarButton*>(named(QString::fromStdString(id)));
      if (entry != nullptr && entry->isSelected()) lit.push_back(id);
    }
    return lit;
  }

  LiveModel model;
  std::unique_ptr<QStackedWidget> screens;
  QWidget* elsewhere = nullptr;
  PrepareView* view = nullptr;
};

}  // namespace PrepareFixtures
