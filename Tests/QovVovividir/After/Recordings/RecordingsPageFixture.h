#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FlowRig.h"
#include "QovVovividir/After/Detail/QuietFlow.h"
#include "QovVovividir/After/Recordings/RecordingsPage.h"
#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "SenderRig.h"
#include "Studio/After/AfterBoard.h"
#include "Studio/After/ClipsFlow.h"
#include "Support/Media/NumberedRecording.h"

// The recordings page over a real after board scanning a test folder and a real clip flow,
// whose clip service (out of reach here) is scripted: its answers are held and never given,
// and fingerprints are set as the flow keeps them.
namespace RecordingsPageTests {

namespace fs = std::filesystem;

// What the page shows on the right in these tests: the id of the service it was made for.
class DetailStandIn final : public QLabel {
 public:
  explicit DetailStandIn(const std::string& id) : QLabel(QString::fromStdString(id)) {
    setObjectName(QStringLiteral("detail.standin"));
    setTextFormat(Qt::PlainText);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QovVovividir::Theme::text());
    setPalette(colours);
  }
};

template <class Widget>
Widget* named(const QWidget& in, const QString& name) {
  for (QWidget* each : in.findChildren<QWidget*>(name)) {
    if (auto* found = dynamic_cast<Widget*>(each)) return found;
  }
  return nullptr;
}

template <class Widget>
std::vector<Widget*> all(const QWidget& in) {
  std::vector<Widget*> found;
  for (QWidget* each : in.findChildren<QWidget*>()) {
    if (auto* one = dynamic_cast<Widget*>(each)) found.push_back(one);
  }
  return found;
}

struct PageRig : ClipFlowTests::SenderRig {
  ~PageRig() {
    boardWork->drop();
    lengthWork->drop();
  }

  fs::path recordings = folder / "Recordings";
  std::set<fs::path> inProgress;
  int detailsMade = 0;
  int sent = 0;
  // The recording the flow had chosen each time the clip-making page was asked for.
  std::vector<std::optional<fs::path>> makeClipsSaw;

  std::shared_ptr<ClipFlowTests::HeldQueue> boardWork =
      std::make_shared<ClipFlowTests::HeldQueue>();
  std::shared_ptr<ClipFlowTests::HeldQueue> lengthWork =
      std::make_shared<ClipFlowTests::HeldQueue>();
  std::shared_ptr<Studio::AfterBoard> board = Studio::AfterBoard::make(main, [this] {
    fs::create_directories(recordings);
    Studio::AfterBoard::Setup setup;
    setup.recordings = recordings;
    setup.logs = folder / "Logs";
    setup.inProgress = [this] { return inProgress; };
    setup.workers = {boardWork, boardWork, lengthWork};
    setup.timeZone = "UTC";
    return setup;
  }());
  std::shared_ptr<Studio::ClipsFlow> flow =
      Studio::ClipsFlow::make(main, sender, board, AfterScreenTests::quietOutside(main));

  std::unique_ptr<QovVovividir::RecordingsPage> page() {
    auto made = std::make_unique<QovVovividir::RecordingsPage>(
        main, flow,
        [this] { makeClipsSaw.push_back(flow->selected.get()); },
        [this](const Studio::RecordedService& service) -> QWidget* {
          ++detailsMade;
          return new DetailStandIn(service.id);
        });
    made->resize(1100, 720);
    LiveTests::onCanvas(*made);
    return made;
  }

  // Scans the folder again, measuring the parts when asked, and lets the views follow.
  void refresh(bool measure = true) {
    board->refresh();
    do {
      main.runUntilIdle();
    } while (boardWork->runOne() || (measure && lengthWork->runOne()));
    main.runUntilIdle();
  }

  // Runs what the models posted and what the views asked of Qt, a few rounds.
  void letViewsFollow() {
    for (int round = 0; round < 3; ++round) {
      main.runUntilIdle();
      QCoreApplication::processEvents();
    }
  }

  // A two-second part of small numbered pictures, as the recorder writes it.
  fs::path part(const std::string& name) {
    TestSupport::NumberedRecording::Plan plan;
    plan.seconds = 2;
    plan.toneFrom = 1;
    plan.width = 320;
    plan.height = 180;
    const fs::path file = recordings / name;
    EXPECT_EQ(TestSupport::NumberedRecording::write(file, plan), "") << name;
    return file;
  }

  // A file under a recording's name that no reader can measure.
  fs::path unreadable(const std::string& name) {
    const fs::path file = recordings / name;
    std::ofstream(file) << "not a recording\n";
    return file;
  }

  // The file's sermon known as sent to the clip service, and the file matched with it as the
  // flow's fingerprinting leaves it.
  void markSent(const fs::path& file, const std::string& print) {
    sender->load();
    // Each its own sermon: marks of one sermon id replace each other.
    const double sentAt = 100 + static_cast<double>(++sent);
    sender->marks().add(ClipFlowTests::FlowRig::sermon(print, 40, 250, sentAt), "c1", now);
    Studio::ClipsFlowPeer::fingerprint(*flow, file, print);
    main.runUntilIdle();
  }
};

}  // namespace RecordingsPageTests
