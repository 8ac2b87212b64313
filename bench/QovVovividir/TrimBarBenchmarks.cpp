#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>
#include <filesystem>

#include "Platform/Playback/MediaPlayer.h"
#include "QovVovividir/After/Clips/Trim/TrimBar.h"
#include "QovVovividir/After/Clips/Trim/TrimHandle.h"
#include "SenderRig.h"
#include "Support/Media/NumberedRecording.h"
#include "TimedTurns.h"

namespace {

// One move of a dragged trim handle over a minute of the recorder's own 720p writing, on the
// main thread as the operator gives it: the range's setter, the seek asked of the player and
// the bar's paint of what moved. Between moves, outside the timing, the player's own thread
// runs on; the drag sweeps back and forth so every move asks for another time.
void BM_TrimBarDrag(benchmark::State& state) {
  ClipFlowTests::SenderRig rig;
  const std::filesystem::path file = rig.folder / "Morning 2026-12-27 10.30.00.mp4";
  TestSupport::NumberedRecording::Plan plan;
  plan.seconds = 60;
  if (const std::string failure = TestSupport::NumberedRecording::write(file, plan);
      !failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  rig.sender->recording.set(file);
  rig.sender->range.set(Pellora::TrimRange(plan.seconds));
  Platform::MediaPlayer player;
  player.setMuted(true);
  player.replace(file);
  QWidget window;
  window.resize(1106, 200);
  auto* bar = new QovVovividir::TrimBar(rig.main, rig.sender, player, false, &window);
  bar->setGeometry(0, 40, 1106, bar->height());
  window.show();
  rig.main.runUntilIdle();
  QApplication::processEvents();

  QovVovividir::TrimHandle& handle = bar->endHandle();
  const auto send = [&](QEvent::Type type, double barX) {
    const QPointF local = QPointF(barX, handle.height() / 2.0) - QPointF(handle.pos().x(), 0);
    QMouseEvent event(type, local, handle.mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&handle, &event);
  };
  send(QEvent::MouseButtonPress, handle.centre());
  int step = 0;
  BenchViews::timeTurns(
      state, [&](bool) { QApplication::processEvents(); },
      [&](bool) {
        // From 10 to 390 points short of the right end and back, 10 points a move.
        const int offset = 1 + std::abs(step++ % 78 - 39);
        send(QEvent::MouseMove, 1106 - offset * 10);
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
      });
  send(QEvent::MouseButtonRelease, handle.centre());
  QApplication::processEvents();
}
BENCHMARK(BM_TrimBarDrag)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
