#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QWidget>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Reorder/ReorderList.h"

namespace {

using QovVovividir::ReorderList;
using StreamBase::LayerID;

// One pointer move of a drag over a 40-row list of 52-pt rows 8 apart in a scroll area: the
// state follows the pointer, places the slot and the list lays out every row's shift. The
// pointer swings between two rows' heights, so every move changes the slot and starts the
// spring again, the dearest kind of move.
void BM_ReorderMove(benchmark::State& state) {
  QScrollArea area;
  area.setWidgetResizable(true);
  area.resize(360, 600);
  auto* list = new ReorderList(QStringLiteral("layers.list"), 8, {});
  std::vector<ReorderList::Row> rows;
  for (int index = 0; index < 40; ++index) {
    auto* row = new QWidget;
    row->setFixedHeight(52);
    rows.push_back({LayerID("row" + std::to_string(index)), row});
  }
  list->setRows(std::move(rows));
  area.setWidget(list);
  area.show();
  QApplication::processEvents();

  const LayerID dragged("row5");
  const QPointF start(100, 5 * 60 + 26);
  list->changed(dragged, start, start + QPointF(0, 3));
  bool down = false;
  for (auto _ : state) {
    down = !down;
    list->changed(dragged, start, QPointF(100, down ? 450 : 200));
  }
  benchmark::DoNotOptimize(list->state().slot());
  list->ended(dragged, start);
}
BENCHMARK(BM_ReorderMove)->Unit(benchmark::kMicrosecond);

}  // namespace
