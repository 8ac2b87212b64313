#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BrevaneLibrary/LibraryPreviews.h"
#include "BrevaneLibrary/PreviewStore.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/Library/Cards/LibraryCard.h"
#include "QovVovividir/Library/Cards/LibraryDownloadState.h"
#include "QovVovividir/Library/Page/LibraryPage.h"
#include "QovVovividir/Library/Page/LibraryState.h"
#include "QovVovividir/Library/Tabs/LibraryColumns.h"
#include "QovVovividir/Library/Tabs/LibraryPacksTab.h"
#include "QovVovividir/Library/Tabs/TolvaraView.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "Studio/Library/LibraryBoardFixture.h"
#include "Support/Eventually.h"
#include "Support/HeldWork.h"

namespace PacksTabTests {

namespace fs = std::filesystem;

// A PNG of that size: clear, with a red band across its lower third.
inline std::string barPicture(int width = 160, int height = 90) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.fillRect(0, height * 2 / 3, width, height / 3, QColor(200, 30, 30));
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The Tolvaras tab over the church's real board and preview store, in a scroll area as the page
// holds it, talking to the maker served over TLS. The board's checks and downloads wait for the
// test (`step`); previews are fetched and decoded on real workers, or, with `holdFetching`, the
// asks wait for the test before they go to the store.
struct PacksStage : LibraryBoardTests::HeldBoardTest {
  Platform::Observable<QovVovividir::SignInAction> signIn{QovVovividir::SignInAction()};
  std::shared_ptr<Platform::SerialQueue> fetching =
      std::make_shared<Platform::SerialQueue>("Tessary test previews");
  std::shared_ptr<TestSupport::HeldWork> heldFetching;
  std::shared_ptr<Platform::SerialQueue> decoding =
      std::make_shared<Platform::SerialQueue>("Tessary test preview decoding");
  std::shared_ptr<QovVovividir::LibraryState> state =
      std::make_shared<QovVovividir::LibraryState>();
  std::unique_ptr<ViewTests::CanvasStage> stage;
  QScrollArea* scroll = nullptr;
  QWidget* tab = nullptr;

  // The stage goes before the board.
  ~PacksStage() { stage.reset(); }

  // A listing entry; the cover is served by the maker.
  std::string pack(const std::string& slug, const std::string& name,
                   std::optional<std::int64_t> slides = std::nullopt,
                   const std::string& built = "b1") {
    const std::string cover = "/files/cover-" + slug + ".png";
    server.answer(cover, {200, barPicture(), "image/png", {}});
    nlohmann::json entry{
        {"slug", slug}, {"name", name}, {"built_at", built}, {"thumbnail_url", server.url(cover)}};
    if (slides) entry["slide_count"] = *slides;
    return entry.dump();
  }
  void storePacks(const std::vector<std::string>& entries) {
    store("tolvaras", LibraryBoardTests::packs(entries));
  }
  // The pack's manifest: a bar in the broadcast folder and, when given, a wide picture.
  void serveManifest(const std::string& bar, const std::optional<std::string>& wide) {
    server.answer("/files/bar.png", {200, barPicture(), "image/png", {}});
    nlohmann::json files = nlohmann::json::array({{{"folder", "broadcast"},
                                                   {"role", "dark"},
                                                   {"text_free", false},
                                                   {"thumbnail_url", "/files/bar.png"}}});
    nlohmann::json slides = nlohmann::json::array({{{"role", "dark"}, {"name", bar}}});
    if (wide) {
      files.push_back({{"folder", "hd"},
                       {"role", "wide"},
                       {"text_free", false},
                       {"thumbnail_url", "/files/bar.png"}});
      slides.push_back({{"role", "wide"}, {"name", *wide}});
    }
    server.answer(
        libraryPath("tolvaras/manifest"),
        LibraryTests::reply(200, nlohmann::json{{"slides", slides}, {"files", files}}.dump()));
  }
  // The pack on this computer with pictures of those names.
  void downloadedPictures(const std::string& slug, const std::vector<std::string>& names,
                          const std::string& built = "b1") {
    downloaded("pack-" + slug, built, {});
    for (const std::string& name : names) write(items / ("pack-" + slug) / name, barPicture());
  }

  void make(int width = 1000, int height = 720) {
    if (!board) openHeld();
    auto store = std::make_shared<BrevaneLibrary::PreviewStore>(
        "c1", std::make_shared<BrevaneLibrary::LibraryPreviews>(api), library, 6);
    std::shared_ptr<Platform::TaskQueue> fetcher = fetching;
    if (heldFetching) fetcher = heldFetching;
    const QovVovividir::LibraryPage page{
        &main, board, nullptr, nullptr, &signIn, state, {&main, store, root, fetcher, decoding}};
    stage = std::make_unique<ViewTests::CanvasStage>();
    scroll = new QScrollArea(stage.get());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    tab = QovVovividir::makePacksTab(page);
    column->addWidget(tab);
    column->addStretch(1);
    scroll->setWidget(content);
    auto* whole = new QVBoxLayout(stage.get());
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(scroll);
    stage->resize(width, height);
    stage->present();
    settle();
  }

  void settle() {
    for (int round = 0; round < 10; ++round) {
      if (!heldFetching) fetching->sync([] {});
      decoding->sync([] {});
      drain();
      QApplication::processEvents();
    }
  }

  // Settles until the condition holds, for what the preview store answers from its own
  // threads, which `settle` does not wait for; false when it does not within 20 s.
  bool settleUntil(const std::function<bool()>& condition) {
    return TestSupport::eventually([&] {
      settle();
      return condition();
    });
  }

  template <class T>
  T* find(const std::string& name) const {
    return dynamic_cast<T*>(stage->findChild<QWidget*>(QString::fromStdString(name)));
  }
  QovVovividir::LibraryColumns* grid() const {
    return find<QovVovividir::LibraryColumns>("packs.grid");
  }
  // The card's identifiers in grid order, of the cards made so far.
  std::vector<std::string> cards() const {
    std::vector<std::string> names;
    QovVovividir::LibraryColumns* shown = grid();
    if (shown == nullptr) return names;
    for (std::size_t at = 0; at < shown->count(); ++at) {
      auto* card = dynamic_cast<QovVovividir::LibraryCard*>(shown->cell(at));
      if (card) names.push_back(card->openButton().objectName().toStdString());
    }
    return names;
  }
  QovVovividir::LibraryCard* card(const std::string& slug) const {
    auto* open = find<QWidget>("library.card.pack-" + slug);
    return open ? dynamic_cast<QovVovividir::LibraryCard*>(open->parentWidget()) : nullptr;
  }
  QovVovividir::TolvaraView* view(const std::string& slug) const {
    return find<QovVovividir::TolvaraView>("pack.view." + slug);
  }
  // The status line's words inside the widget.
  static std::string stateWords(QWidget& within) {
    for (QWidget* each : within.findChildren<QWidget*>()) {
      if (auto* line = dynamic_cast<QovVovividir::LibraryDownloadState*>(each)) {
        return line->shown().line.text;
      }
    }
    return "(none)";
  }
};

}  // namespace PacksTabTests
