#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <memory>
#include <string>

#include "ClipsStudio.h"
#include "FlowRig.h"
#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Flow/MakeClipsPage.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Look/OnCanvas.h"

// The clip-making page over a real clip flow and sermon sender whose clip service, fingerprints
// and suggestions are scripted (FlowRig), beside the church's real studio, on a window of its
// own.
namespace ClipsPageFixtures {

class ClipsPageTest : public ::testing::Test {
 public:
  void SetUp() override {
    window.resize(1200, 800);
    window.show();
  }
  void TearDown() override {
    page.reset();
    settle();
  }

  // The flow's queues and Qt's events together, as the app's one main thread runs them.
  void settle() {
    for (int round = 0; round < 5; ++round) {
      rig.settle();
      QApplication::processEvents();
    }
  }

  void makePage(QSize size = {1100, 760}) {
    page = std::make_unique<QovVovividir::MakeClipsPage>(rig.main, studio.rig(), rig.flow, desktop,
                                                         signInAgain, &window);
    LiveTests::onCanvas(*page);
    page->setGeometry(QRect(QPoint(0, 0), size));
    page->show();
    settle();
  }

  // The frame of the page shown.
  const QovVovividir::FlowPage* frame() const {
    QWidget* shown = page->screenPage();
    if (shown == nullptr) return nullptr;
    if (auto* itself = dynamic_cast<QovVovividir::FlowPage*>(shown)) return itself;
    return shown->findChild<QovVovividir::FlowPage*>();
  }
  std::string shownName() const {
    const auto* shown = frame();
    return shown == nullptr ? std::string() : shown->objectName().toStdString();
  }

  // The visible widget of that type (and name, when one is given) within the page. The views
  // have no meta-objects of their own, so the type is told by the language, not by Qt.
  template <class T>
  T* visible(const QString& name = {}) const {
    for (QWidget* found : page->findChildren<QWidget*>()) {
      auto* typed = dynamic_cast<T*>(found);
      if (typed == nullptr || !found->isVisibleTo(page.get())) continue;
      if (name.isEmpty() || found->objectName() == name) return typed;
    }
    return nullptr;
  }

  ClipFlowTests::FlowRig rig;
  ClipsStudio studio{rig.main, rig.folder / "Studio"};
  QWidget window;
  std::shared_ptr<QovVovividir::DesktopActions> desktop =
      std::make_shared<QovVovividir::DesktopActions>();
  // The window's offer to sign in again, none unless a test makes one.
  Platform::Observable<QovVovividir::SignInAction> signInAgain{QovVovividir::SignInAction()};
  std::unique_ptr<QovVovividir::MakeClipsPage> page;
};

}  // namespace ClipsPageFixtures
