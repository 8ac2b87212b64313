#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Reorder/ReorderList.h"
#include "QovVovividir/Layers/List/LayerRow.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Support/RigFixture.h"

namespace {

using QovVovividir::LayerRow;
using Studio::LayerItem;

// A church's real studio, opened over a temporary folder as the view tests open it.
struct OpenStudio : RigFixtures::RigTest {
  OpenStudio() {
    saveShow(ProgramFixtures::churchShow());
    open();
    rig->layers().showList(true);
  }
  ~OpenStudio() override { TearDown(); }
  void TestBody() override {}
  Studio::Rig& studio() { return *rig; }
};

// 40 rows of a listing: the studio's own rows under new ids, every field that a listing
// changes set by `turn`, so that each of two turns changes every row.
std::vector<LayerItem> listing(const std::vector<LayerItem>& from, bool turn) {
  std::vector<LayerItem> rows;
  for (int index = 0; index < 40; ++index) {
    LayerItem row = from[static_cast<std::size_t>(index) % from.size()];
    row.id = StreamBase::LayerID("layer" + std::to_string(index));
    row.name = "Layer " + std::to_string(index) + (turn ? " (moved)" : "");
    row.place = turn ? "Top left" : "Full screen";
    row.state = turn ? LayerItem::State::onAir : LayerItem::State::next;
    row.eye = !turn;
    row.locked = turn;
    row.canQueue = turn;
    row.canShow = !turn;
    row.canClear = turn;
    row.note = turn ? std::optional<std::string>("No name yet: type one to show it") : std::nullopt;
    rows.push_back(std::move(row));
  }
  return rows;
}

// One new listing brought to 40 live rows on screen: every row takes its new item in place,
// then the list lays out and paints what changed, on the main thread as the live window does.
void BM_LayerListRefresh(benchmark::State& state) {
  OpenStudio open;
  Studio::Rig& rig = open.studio();
  const std::vector<LayerItem> listings[] = {listing(rig.rows(), false), listing(rig.rows(), true)};

  // The thumbnails' polling is no part of a listing's refresh: their fetch never answers here,
  // so each asks once.
  const QovVovividir::PolledPicture::Fetch never = [](std::int64_t, std::int64_t,
                                                       const QovVovividir::PolledPicture::Done&) {};
  QScrollArea area;
  area.setWidgetResizable(true);
  area.resize(900, 800);
  auto* list = new QovVovividir::ReorderList(QStringLiteral("layers.list"), 8, {});
  std::vector<QovVovividir::ReorderList::Row> made;
  std::vector<LayerRow*> rows;
  for (const LayerItem& item : listings[0]) {
    rows.push_back(new LayerRow(rig, {item, rig.listing().scene(), false, false}, {.thumbnail = never}));
    made.push_back({item.id, rows.back()});
  }
  list->setRows(std::move(made));
  area.setWidget(list);
  area.show();
  QApplication::processEvents();

  bool turn = false;
  // Where the time goes: taking the new items, then laying out and painting.
  double inputs = 0;
  double events = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    turn = !turn;
    const std::vector<LayerItem>& shown = listings[turn ? 1 : 0];
    for (std::size_t index = 0; index < rows.size(); ++index)
      rows[index]->setInputs({shown[index], rig.listing().scene(), index == 3, false});
    inputs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    QApplication::processEvents();
    events += static_cast<double>(clock.nsecsElapsed()) / 1e6;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["inputs_ms"] = inputs / runs;
  state.counters["events_ms"] = events / runs;
}
BENCHMARK(BM_LayerListRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
