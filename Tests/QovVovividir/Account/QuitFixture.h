#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Pellora/Account.h"
#include "Pellora/MemorySessionStore.h"
#include "Platform/Http/CurlHttpSession.h"
#include "QovVovividir/Account/AppDelegate.h"
#include "QovVovividir/Support/ScriptedAlerts.h"
#include "Studio/After/SermonSender.h"
#include "Studio/ClipFlow/HeldQueue.h"
#include "Studio/Support/RigFixture.h"
#include "Support/UnansweredPort.h"

namespace ViewTests {

// A church's real studio (RigFixture) and a real sermon sender beside it, whose cut and upload
// work waits on held queues so that a sending can be started and left running. The account
// reaches no service: nothing here goes past the cut. The delegate asks through the scripted
// alerts unless given others, and sees the studio only while `studioOpen`.
class QuitTest : public RigFixtures::RigTest {
 protected:
  void TearDown() override {
    cut->drop();
    upload->drop();
    RigTest::TearDown();
  }

  void launched() {
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  }

  // Streams to a destination whose server never answers, without recording.
  void streaming() {
    Studio::SavedDestination own(
        "own", Studio::SavedDestination::Kind::custom, "Own server",
        Platform::Url("rtmp://127.0.0.1:" + std::to_string(silent.port()) + "/live"));
    ASSERT_EQ(rig->session().add(own, "key"), std::nullopt);
    ASSERT_EQ(rig->session().goLive("Sunday", false, {"own"}, false, false), std::nullopt);
    ASSERT_TRUE(rig->session().isStreaming());
  }
  void recording() {
    ASSERT_EQ(rig->session().goLive("Sunday", true, {}, false, false), std::nullopt);
    ASSERT_TRUE(rig->session().isRecording());
  }
  void endService() {
    bool ended = false;
    rig->session().end([&] { ended = true; });
    ASSERT_TRUE(eventually([&] { return ended; }));
  }

  // A sermon being prepared: chosen, its length read, its cut waiting on the held queue.
  void sending() {
    const auto file = folder / "service.mp4";
    std::ofstream(file) << "recorded";
    sender->choose(file);
    while (cut->runOne()) main.runUntilIdle();
    main.runUntilIdle();
    sender->send();
    ASSERT_TRUE(sender->isBusy());
  }

  void lockVolunteerView() {
    ASSERT_TRUE(lock->setPIN("1234"));
    lock->lock();
    ASSERT_TRUE(lock->isLocked());
  }

  bool shutDown() const { return !rig->engine().isRunning(); }

  std::unique_ptr<QovVovividir::AppDelegate> delegate(QovVovividir::Alerts* over = nullptr) {
    return std::make_unique<QovVovividir::AppDelegate>(
        QovVovividir::AppDelegate::Setting{[this] { return studioOpen ? rig.get() : nullptr; },
                                           [this]() -> Studio::SermonSender& {
                                             ++senderUses;
                                             return *sender;
                                           },
                                           defaults, over != nullptr ? *over : alerts});
  }

  void dontAsk(bool value) { ASSERT_TRUE(defaults.set("quit.dontAsk", value)); }

  TestSupport::UnansweredPort silent;
  std::shared_ptr<ClipFlowTests::HeldQueue> cut = std::make_shared<ClipFlowTests::HeldQueue>();
  std::shared_ptr<ClipFlowTests::HeldQueue> upload = std::make_shared<ClipFlowTests::HeldQueue>();
  std::shared_ptr<Pellora::MemorySessionStore> sessions =
      std::make_shared<Pellora::MemorySessionStore>();
  std::shared_ptr<Pellora::Account> webAccount = std::make_shared<Pellora::Account>(
      Pellora::PelloraConfig({{"QOV_WEB_URL", "http://127.0.0.1:1/web/"}}, {}), sessions,
      std::make_shared<Platform::CurlHttpSession>());
  std::optional<Pellora::Identity> who =
      Pellora::Identity{"u1", "ann@example.org", {{"c1", "Grace"}}, "c1"};
  std::shared_ptr<Studio::SermonSender> sender = Studio::SermonSender::make(
      main, {.account = webAccount,
             .store = Pellora::PendingStore(folder / "Sermon upload"),
             .identity = [this] { return who; },
             .api = std::nullopt,
             .retryDelays = {},
             .trim = [](const std::filesystem::path&, const Pellora::TrimRange&,
                        const std::filesystem::path&,
                        std::stop_token) -> BrevaneWeb::WebResult<Pellora::Trimmer::Cut> {
               return Pellora::Trimmer::Cut{300, 210};
             },
             .length = [](const std::filesystem::path&) { return 900.0; },
             .activity = [](std::string_view) { return std::make_shared<int>(0); },
             .workers = {cut, upload},
             .now = &Platform::Date::now,
             .sleep = {}});
  ScriptedAlerts alerts;
  bool studioOpen = true;
  int senderUses = 0;
};

// Acts on the message box once its exec has shown it, from inside its modal loop. A box that
// is not there fails the test, and any other box is closed so the test does not hang.
inline void whenModal(std::function<void(QMessageBox&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      act(*box);
      return;
    }
    ADD_FAILURE() << "no modal message box";
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(top)) box->reject();
    }
  });
}

}  // namespace ViewTests
