#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "InputKit/Adapters/Page/PageBrowsers.h"
#include "InputKit/Adapters/Page/WebPageInput.h"
#include "QovVovividir/Layers/Browse/BrowseView.h"
#include "QovVovividir/Layers/Browse/BrowseWindow.h"
#include "QovVovividir/Layers/Browse/PageHost.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Support/ChromiumPages.h"
#include "Studio/Support/ScriptedPage.h"
#include "Support/Web/PageServer.h"

// The church's studio with a web page no scene shows ("Notices page"), which the browse window
// keeps running: in Debian's Chromium over the program's own web-page input, showing the pages
// of a local server, or a scripted page where the browser is not what is looked at, or a page
// that never starts. The studio's queue is turned in step with the host's clock, so the page
// and the window's timer run as in the app. A plain window stands for the main window.
namespace BrowseFixtures {

using StreamBase::LayerID;
using StreamBase::SourceID;

inline const SourceID notices("page");

class BrowseTest : public SheetFixtures::SheetTest {
 protected:
  enum class Page { chromium, scripted, neverStarts };

  void TearDown() override {
    if (QovVovividir::BrowseWindow* shown = QovVovividir::BrowseWindow::shown()) shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (rig) rig->inputs().keepRunning({});
    scripted.reset();
    SheetTest::TearDown();
    EXPECT_TRUE(runFor(20, [&] { return maker->realInputsEnded(); }));
  }

  // Opens the studio with the page at that address, as that kind of page, and waits until the
  // studio has launched.
  void openAt(const std::string& address, Page page = Page::chromium,
              std::vector<Studio::SavedInput> more = {}) {
    maker->real = [this, page](const StreamBase::InputKey& key, const InputKit::InputConfig& config)
        -> std::shared_ptr<InputKit::Input> {
      const auto* shown = config.as<InputKit::WebPageConfig>();
      if (shown == nullptr) return nullptr;
      if (page == Page::scripted) {
        scripted = std::make_shared<StudioFixtures::ScriptedPage>(key);
        return scripted;
      }
      if (page == Page::neverStarts) return nullptr;
      auto input = InputKit::WebPageInput::make(
          key, *shown, StreamBase::CanvasSize::hd,
          {nullptr, nullptr,
           InputKit::chromiumPages({}, {"--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"}),
           &main});
      web = input;
      return input;
    };
    using InputActionsFixtures::record;
    using InputActionsFixtures::withUrl;
    Studio::SavedInputs::List inputs = RigFixtures::churchInputs();
    inputs.push_back(withUrl(record("page", "Notices page", RigFixtures::Kind::webPage), address));
    for (Studio::SavedInput& each : more) inputs.push_back(std::move(each));
    open(inputs);
    ASSERT_TRUE(runFor(20, [&] { return rig->isLaunched(); }));
  }

  // Turns the queue for up to that many seconds of the host's time, until the condition holds.
  bool runFor(double seconds, const std::function<bool()>& until) {
    return ViewTests::runFor(main, seconds, until);
  }

  // A layer of the page in the scene the live window lists, selected; its id.
  LayerID addLayer() {
    rig->inputs().add(notices, rig->listing());
    main.runUntilIdle();
    for (const Studio::LayerItem& row : rig->rows()) {
      if (row.source == notices) return row.id;
    }
    ADD_FAILURE() << "no layer of the page";
    return LayerID("none");
  }

  QovVovividir::BrowseWindow& browse() {
    QovVovividir::BrowseWindow* shown = QovVovividir::BrowseWindow::shown();
    EXPECT_NE(shown, nullptr);
    return *shown;
  }
  QovVovividir::BrowseView& view() {
    auto* found = dynamic_cast<QovVovividir::BrowseView*>(browse().findChild<QWidget*>("browse"));
    EXPECT_NE(found, nullptr);
    return *found;
  }
  template <class T = QWidget>
  T& part(const char* id) {
    auto* found = dynamic_cast<T*>(browse().findChild<QWidget*>(QString::fromLatin1(id)));
    EXPECT_NE(found, nullptr) << id;
    return *found;
  }
  QLineEdit& address() { return part<QLineEdit>("browse.address"); }
  QovVovividir::PageHost* host() { return view().host(); }

  // Waits until the page's address is the one given.
  bool shows(const std::string& wanted, double seconds = 20) {
    return runFor(seconds, [&] { return rig->inputs().address(notices) == wanted; });
  }
  // Waits until the server was asked for a path that starts so; the newest such path.
  std::optional<std::string> asked(const TestSupport::PageServer& server, const std::string& start,
                                   double seconds = 20) {
    std::optional<std::string> found;
    runFor(seconds, [&] {
      for (const std::string& each : server.requests()) {
        if (each.rfind(start, 0) == 0) found = each;
      }
      return found.has_value();
    });
    return found;
  }

  std::weak_ptr<InputKit::WebPageInput> web;
  std::shared_ptr<StudioFixtures::ScriptedPage> scripted;
};

}  // namespace BrowseFixtures
