#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FlowRig.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/NotingFileManager.h"
#include "QuietFlow.h"
#include "SenderRig.h"
#include "StreamEngine/Runner/ServiceLogName.h"
#include "Studio/After/AfterBoard.h"
#include "Studio/After/ClipsFlow.h"
#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/Media/NumberedRecording.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/ServiceLog.h"

namespace ServiceDetailTests {

namespace fs = std::filesystem;

// The services the recorded folder holds, as the board lists them (newest first), all on
// 10 March 2024 in UTC but the vigil of the evening before.
inline const std::string night = "Night 2024-03-10 21.00.00";      // a damaged file, no log
inline const std::string evening = "Evening 2024-03-10 18.00.00";  // one part of 61 s, clean log
inline const std::string noon = "Noon 2024-03-10 12.00.00";        // one part, broken log lines
// 45 s and 75 s, two findings in a log cut short
inline const std::string morning = "Morning 2024-03-10 10.30.00";
inline const std::string vigil = "Vigil 2024-03-09 19.00.00";  // three parts, empty log

inline const std::string overheated = "This computer got very hot. Give it more air next time.";
inline const std::string dropped = "The stream dropped for a moment.";
inline const std::string programStopped =
    "Tessary stopped during the service. The recording may end early.";

// Recordings written once by the recorder's own part writer, and the logs the real service log
// writes for them, in "Videos/Tessary" and "Logs" of one folder that each test copies.
inline const fs::path& recordedFolder() {
  static const TestSupport::TemporaryFolder made;
  static const bool written = [] {
    const fs::path recordings = made.path() / "Videos" / "Tessary";
    fs::create_directories(recordings);
    const auto part = [&](const std::string& name, double seconds) {
      TestSupport::NumberedRecording::Plan plan;
      plan.seconds = seconds;
      plan.toneFrom = 1;
      plan.width = 320;
      plan.height = 180;
      plan.videoBitRate = 200'000;
      EXPECT_EQ(TestSupport::NumberedRecording::write(recordings / (name + ".mp4"), plan), "");
    };
    part(evening, 61);
    part(noon, 3);
    part(morning, 45);
    part(morning + " part 2", 75);
    part(vigil, 3);
    part(vigil + " part 2", 3);
    part(vigil + " part 3", 3);
    std::ofstream(recordings / (night + ".mp4")) << "not a recording\n";

    using Kind = SupportKit::ServiceLog::Kind;
    const auto log = [&](const std::string& name, Platform::Date at) {
      auto opened = SupportKit::ServiceLog::open(
          made.path() / "Logs", StreamEngine::serviceLogRun(name, at), 8 << 20, 20);
      EXPECT_TRUE(opened);
      return opened ? *opened : nullptr;
    };
    const Platform::Date tenth = Platform::Date::fromUnixSeconds(1'710'028'800);
    if (auto clean = log("Evening", tenth.advanced(18 * 3600))) {
      clean->record(Kind::note, StreamBase::Json{{"note", "started"}}, tenth.advanced(18 * 3600));
      clean->record(Kind::note, StreamBase::Json{{"service", "closed"}, {"name", "Evening"}},
                    tenth.advanced(18 * 3600 + 61));
      clean->flush();
    }
    if (auto found = log("Morning", tenth.advanced(10.5 * 3600))) {
      found->record(Kind::output, StreamBase::Json{{"problem", dropped}},
                    tenth.advanced(10.5 * 3600 + 60));
      found->record(Kind::heat, StreamBase::Json{{"heat", "serious"}},
                    tenth.advanced(10.5 * 3600 + 120));
      found->flush();
    }
    if (auto broken = log("Noon", tenth.advanced(12 * 3600))) {
      const fs::path file = broken->file();
      broken.reset();
      std::ofstream(file) << "{\"kind\": \"output\", \"at\n\x01\x02 not json\n{}\n";
    }
    if (auto empty = log("Vigil", tenth.advanced(-5 * 3600))) empty->flush();
    return true;
  }();
  (void)written;
  return made.path();
}

using ViewTests::NotingFileManager;

inline bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The views of that kit class within `within`, in the order they were made: the kit's widgets
// have no meta-object of their own, so they are told apart by their C++ type.
template <class View>
std::vector<View*> all(const QWidget& within) {
  std::vector<View*> found;
  for (QWidget* each : within.findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<View*>(each)) found.push_back(view);
  }
  return found;
}

template <class View>
View* first(const QWidget& within) {
  const auto found = all<View>(within);
  return found.empty() ? nullptr : found.front();
}

// The file's address as the desktop is handed it, and as the file manager is sent it.
inline std::string address(const fs::path& file) {
  return QUrl::fromLocalFile(QString::fromStdString(file.string())).toString().toStdString();
}
inline QString encoded(const fs::path& file) {
  return QUrl::fromLocalFile(QString::fromStdString(file.string())).toString(QUrl::FullyEncoded);
}

// A real after board over a copy of the recorded folder, its scan and measuring run by the
// test, under a real clip flow over the sender rig, signed in to "Grace" (c1); the desktop asks
// a bus of the test's own, where a file manager answers once `answerOnBus` ran.
class ServiceDetailTest : public ::testing::Test, public ClipFlowTests::SenderRig {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    fs::copy(recordedFolder(), folder.path(), fs::copy_options::recursive);
    sender->load();
    rescan();
    ASSERT_EQ(board->services->size(), 5u);
  }
  void TearDown() override {
    host.reset();
    boardWork->drop();
    desktop.reset();
    if (manager) {
      own->unregisterObject(QString::fromUtf8(QovVovividir::DesktopActions::fileManagerPath));
      own.reset();
      QDBusConnection::disconnectFromBus(QStringLiteral("detail file manager"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("detail desktop"));
    QLocale::setDefault(QLocale::c());
  }

  void rescan() {
    board->refresh();
    do {
      main.runUntilIdle();
    } while (boardWork->runOne());
  }

  Studio::RecordedService listed(const std::string& id) const {
    for (const auto& service : board->services.get()) {
      if (service.id == id) return service;
    }
    ADD_FAILURE() << id << " is not listed";
    return {};
  }

  // The sermon as sent from `file`, the flow knowing the file's fingerprint.
  void sentFrom(const fs::path& file, const Pellora::SentSermon& sermon) {
    Studio::ClipsFlowPeer::fingerprint(*flow, file, sermon.fingerprint);
    sender->marks().add(sermon, "c1", now);
  }

  void answerOnBus() {
    ASSERT_EQ(bus.failure(), "");
    manager = std::make_unique<NotingFileManager>();
    own = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
        QString::fromStdString(bus.address()), QStringLiteral("detail file manager")));
    ASSERT_TRUE(own->registerVirtualObject(
        QString::fromUtf8(QovVovividir::DesktopActions::fileManagerPath), manager.get()));
    ASSERT_TRUE(
        own->registerService(QString::fromUtf8(QovVovividir::DesktopActions::fileManagerService)));
  }

  // Waits until the file manager has been shown what `shown` holds and its answer has reached
  // the desktop's connection and been handled there, so that no call is left unanswered when
  // the test closes its connections. The bus keeps each sender's messages in order: a ping of
  // the desktop's connection sent after the answer returns once the answer is in.
  bool revealAnswered() {
    if (!eventually([&] { return !manager->shown.empty(); })) return false;
    const QString desktopName = QDBusConnection(QStringLiteral("detail desktop")).baseService();
    const QDBusMessage pong = own->call(QDBusMessage::createMethodCall(
        desktopName, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"),
        QStringLiteral("Ping")));
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return pong.type() == QDBusMessage::ReplyMessage;
  }

  // `view` alone in a window `width` wide on the canvas colour, laid out and shown.
  template <class View>
  View& shown(View* view, int width) {
    host = std::make_unique<QWidget>();
    host->setAutoFillBackground(true);
    QPalette colours = host->palette();
    colours.setColor(QPalette::Window, QovVovividir::Theme::canvas());
    host->setPalette(colours);
    auto* column = new QVBoxLayout(host.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view);
    column->addStretch(1);
    host->resize(width, 900);
    host->show();
    QApplication::processEvents();
    return *view;
  }

  // The visible button of that identifier; null when there is none.
  static QAbstractButton* button(const QWidget& within, const QString& id) {
    for (auto* each : within.findChildren<QAbstractButton*>(id)) {
      if (each->isVisibleTo(within.window())) return each;
    }
    return nullptr;
  }

  static Pellora::SentSermon sermon(std::string print, std::optional<double> start,
                                    std::optional<double> end, double unixAt,
                                    Pellora::SentSermon::Status status) {
    const std::string at = std::to_string(static_cast<long long>(unixAt));
    return {std::move(print),
            "video-" + at,
            "sermon-" + at,
            Platform::Date::fromUnixSeconds(unixAt),
            start,
            end,
            status};
  }

  fs::path recordings = folder.path() / "Videos" / "Tessary";
  std::set<fs::path> recordingNow;
  std::shared_ptr<ClipFlowTests::HeldQueue> boardWork =
      std::make_shared<ClipFlowTests::HeldQueue>();
  std::shared_ptr<Studio::AfterBoard> board = Studio::AfterBoard::make(main, [this] {
    Studio::AfterBoard::Setup setup;
    setup.recordings = recordings;
    setup.logs = folder.path() / "Logs";
    setup.inProgress = [this] { return recordingNow; };
    setup.workers = {boardWork, boardWork, boardWork};
    setup.timeZone = "UTC";
    return setup;
  }());
  // Fingerprints are set through `sentFrom`.
  std::shared_ptr<Studio::ClipsFlow> flow =
      Studio::ClipsFlow::make(main, sender, board, AfterScreenTests::quietOutside(main));

  TestSupport::PrivateBusDaemon bus;
  std::shared_ptr<QovVovividir::DesktopActions> desktop =
      std::make_shared<QovVovividir::DesktopActions>(QDBusConnection::connectToBus(
          QString::fromStdString(bus.address()), QStringLiteral("detail desktop")));
  std::unique_ptr<NotingFileManager> manager;
  std::unique_ptr<QDBusConnection> own;
  std::unique_ptr<QWidget> host;
};

}  // namespace ServiceDetailTests
