#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "PacksTabFixture.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

namespace fs = std::filesystem;
using PacksTabTests::PacksStage;
using QovVovividir::LibraryColumns;
using QovVovividir::PreviewImage;

// The widgets of that class inside, in the order they were made; found by their C++ class, as
// these widgets carry no meta-object of their own.
template <class T>
std::vector<T*> kids(QWidget& within) {
  std::vector<T*> found;
  for (QWidget* each : within.findChildren<QWidget*>()) {
    if (auto* kid = dynamic_cast<T*>(each)) found.push_back(kid);
  }
  return found;
}

std::string visibleText(QWidget& within, const char* name) {
  auto* label = within.findChild<QLabel*>(name);
  return label != nullptr && label->isVisible() ? label->text().toStdString() : "(none)";
}

// The names of the widgets in the pack view's sections, top to bottom.
std::vector<std::string> sections(QovVovividir::TolvaraView& view) {
  std::vector<std::string> names;
  for (const char* name : {"pack.wide", "pack.wide.grid", "pack.thirds", "pack.bars.grid",
                           "pack.nobars", "pack.downloaded"}) {
    auto* part = view.findChild<QWidget*>(name);
    if (part != nullptr && part->isVisible()) names.emplace_back(name);
  }
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    return view.findChild<QWidget*>(a.c_str())->mapTo(&view, QPoint()).y() <
           view.findChild<QWidget*>(b.c_str())->mapTo(&view, QPoint()).y();
  });
  return names;
}

// Without a listing the tab says only when packs appear; once one is there, a card per pack
// whose name holds the search, in listing order, letter case ignored, and nothing said when
// none passes.
TEST(PacksTab, ShowsTheListedPacksThatPassTheSearch) {
  PacksStage test;
  test.make();
  EXPECT_EQ(visibleText(*test.tab, "packs.unlisted"),
            "Tolvaras appear here once there is internet.");
  EXPECT_EQ(test.grid(), nullptr);

  test.storePacks({test.pack("a", "Easter Morning"), test.pack("b", "Advent Candles", 12),
                   test.pack("c", "Easter Evening", -1)});
  test.board->reload();
  test.settle();
  EXPECT_EQ(visibleText(*test.tab, "packs.unlisted"), "(none)");
  ViewTests::saveGrab(*test.stage, "LibraryTabs", "packs-grid");

  const struct {
    const char* search;
    std::vector<std::string> shown;
  } cases[] = {
      {"", {"library.card.pack-a", "library.card.pack-b", "library.card.pack-c"}},
      {"eASTER", {"library.card.pack-a", "library.card.pack-c"}},
      {"candles", {"library.card.pack-b"}},
      {"Easter ", {"library.card.pack-a", "library.card.pack-c"}},
      {"Easter  Morning", {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.search);
    test.state->search.set(each.search);
    test.settle();
    ASSERT_NE(test.grid(), nullptr);
    EXPECT_EQ(test.cards(), each.shown);
    EXPECT_EQ(visibleText(*test.tab, "packs.unlisted"), "(none)");
  }
}

// The bar count comes from the listing, 8 when it gives none; the strip shows the first three
// pictures on this computer, and no strip without any.
TEST(PacksTab, TheCardTellsItsBarsAndShowsItsFirstPictures) {
  PacksStage test;
  test.storePacks({test.pack("a", "Easter", std::nullopt), test.pack("b", "Advent", 12),
                   test.pack("c", "Lent", 0)});
  test.downloadedPictures("b", {"e.png", "d.png", "c.png", "b.png", "a.png"});
  test.make();

  const struct {
    const char* slug;
    const char* bars;
    std::vector<std::string> strip;
  } cases[] = {
      {"a", "8 bars for the stream", {}},
      {"b", "12 bars for the stream", {"a.png", "b.png", "c.png"}},
      {"c", "0 bars for the stream", {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.slug);
    QovVovividir::LibraryCard* card = test.card(each.slug);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(visibleText(*card, "pack.bars"), each.bars);
    auto* bars = card->findChild<QLabel*>("pack.bars");
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->palette().color(bars->foregroundRole()), QovVovividir::Theme::secondaryText())
        << "not the colour of the card's button";
    QWidget* strip = card->findChild<QWidget*>("pack.strip");
    ASSERT_EQ(strip != nullptr, !each.strip.empty());
    if (strip == nullptr) continue;
    std::vector<std::string> files;
    for (PreviewImage* picture : kids<PreviewImage>(*strip)) {
      files.push_back(fs::path(picture->key().substr(1)).filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, each.strip);
  }
  EXPECT_EQ(PacksStage::stateWords(*test.card("b")), "On this computer");
}

// The keyboard opens a pack from its card and goes back from its view; a search that its name
// does not hold leaves it open, and an id of another tab's item shows the grid.
TEST(PacksTab, OpenAndBackByKeysAndAnOpenPackIgnoresTheSearch) {
  PacksStage test;
  test.storePacks({test.pack("a", "Easter"), test.pack("b", "Advent")});
  test.serveManifest("Dark", std::nullopt);
  test.make();

  auto* open = test.find<QAbstractButton>("library.open.pack-b");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->accessibleName(), "Open Advent");
  open->setFocus();
  QTest::keyClick(open, Qt::Key_Space);
  test.settle();
  EXPECT_EQ(test.state->openID.get(), std::optional<std::string>("b"));
  ASSERT_NE(test.view("b"), nullptr);
  EXPECT_EQ(test.grid(), nullptr);

  test.state->search.set("Easter");
  test.settle();
  ASSERT_NE(test.view("b"), nullptr) << "the open pack stays whatever the search";

  auto* back = test.find<QAbstractButton>("library.back");
  ASSERT_NE(back, nullptr);
  back->setFocus();
  QTest::keyClick(back, Qt::Key_Space);
  test.settle();
  EXPECT_EQ(test.state->openID.get(), std::nullopt);
  EXPECT_EQ(test.view("b"), nullptr);
  EXPECT_EQ(test.cards(), std::vector<std::string>{"library.card.pack-a"});

  test.state->openID.set("background-hills");
  test.settle();
  EXPECT_NE(test.grid(), nullptr);
}

// A downloaded pack's view: on this computer, the wide-screen previews between their two
// headings, then its own pictures over the checkerboard, named from their files.
TEST(PacksTab, ADownloadedPackShowsItsPicturesUnderTheWideScreenOnes) {
  PacksStage test;
  test.storePacks({test.pack("b", "Advent")});
  test.downloadedPictures("b", {"lower-third-dark.png", "lower-third-light.png"});
  test.serveManifest("Dark", "Wide hall");
  test.state->openID.set("b");
  test.make();

  QovVovividir::TolvaraView* view = test.view("b");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(test.settleUntil([&] { return !view->wide().empty(); }));
  EXPECT_EQ(view->bars().size(), 1u);
  EXPECT_EQ(view->wide().size(), 1u);
  EXPECT_EQ(sections(*view), (std::vector<std::string>{"pack.wide", "pack.wide.grid", "pack.thirds",
                                                       "pack.downloaded"}));
  EXPECT_EQ(visibleText(*view, "pack.wide"), "WIDE SCREEN");
  EXPECT_EQ(visibleText(*view, "pack.thirds"), "LOWER THIRDS");
  auto* ready = test.find<QovVovividir::StateLine>("pack.state");
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->line().text, "On this computer");
  EXPECT_EQ(ready->line().colour, QovVovividir::Theme::green());

  auto* bars = view->findChild<QWidget*>("pack.downloaded");
  ASSERT_NE(dynamic_cast<LibraryColumns*>(bars), nullptr);
  std::vector<std::string> names;
  for (QWidget* each : bars->findChildren<QWidget*>("pack.bar.name")) {
    if (auto* name = dynamic_cast<QovVovividir::OneLineText*>(each)) {
      names.push_back(name->text().toStdString());
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Lower third dark", "Lower third light"}));

  // The bar is clear above its band: the checkerboard shows through there, and the band is red.
  test.settle();
  const QImage grab = ViewTests::savedGrab(*test.stage, "LibraryTabs", "pack-view");
  const std::vector<PreviewImage*> pictures = kids<PreviewImage>(*bars);
  ASSERT_EQ(pictures.size(), 2u);
  PreviewImage* picture = pictures[0];
  ASSERT_NE(picture, nullptr);
  ASSERT_FALSE(picture->image().isNull());
  const QPoint origin = picture->mapTo(test.stage.get(), QPoint());
  const QColor band =
      grab.pixelColor(origin + QPoint(picture->width() / 2, picture->height() * 5 / 6));
  // Two neighbouring squares of the checkerboard, 6 apart, in the clear part.
  const QColor square = grab.pixelColor(origin + QPoint(8 * 6 + 3, 12 * 6 + 3));
  const QColor next = grab.pixelColor(origin + QPoint(9 * 6 + 3, 12 * 6 + 3));
  EXPECT_NE(square, next);
  EXPECT_NE(square, QColor(Qt::black));
  EXPECT_GT(band.red(), 150);
  EXPECT_LT(band.blue(), 80);
}

// The listed bars are used only while nothing is downloaded: a manifest that cannot be had or
// read leaves them empty, and then only a pack on this computer still shows bars.
TEST(PacksTab, TheBarsFallBackOnWhatThePackHolds) {
  const struct {
    const char* name;
    int status;
    const char* manifest;
    bool downloaded;
    std::vector<std::string> sections;
  } cases[] = {
      {"listed, not downloaded", 200, "", false, {"pack.bars.grid"}},
      {"the list fails, downloaded", 500, "{}", true, {"pack.downloaded"}},
      {"the list fails, nothing here", 500, "{}", false, {"pack.bars.grid", "pack.nobars"}},
      {"a broken list", 200, R"({"slides":[{"role":)", false, {"pack.bars.grid", "pack.nobars"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    PacksStage test;
    test.storePacks({test.pack("b", "Advent")});
    if (each.downloaded) test.downloadedPictures("b", {"lower-third-dark.png"});
    if (each.status == 200 && std::string(each.manifest).empty()) {
      test.serveManifest("Dark", std::nullopt);
    } else {
      test.server.answer(test.libraryPath("tolvaras/manifest"),
                         LibraryTests::reply(each.status, each.manifest));
    }
    test.state->openID.set("b");
    test.make();
    QovVovividir::TolvaraView* view = test.view("b");
    ASSERT_NE(view, nullptr);
    test.settleUntil([&] { return sections(*view) == each.sections; });
    EXPECT_EQ(sections(*view), each.sections);
    if (std::find(each.sections.begin(), each.sections.end(), "pack.nobars") !=
        each.sections.end()) {
      EXPECT_EQ(visibleText(*view, "pack.nobars"), "Download this pack to see its bars.");
    }
  }
}

// Downloading from the card: the card follows the download, then shows the pack's pictures, and
// the open pack shows them over the checkerboard.
TEST(PacksTab, ADownloadFromTheCardBringsThePicturesIn) {
  PacksStage test;
  test.storePacks({test.pack("a", "Easter")});
  const auto picture = LibraryTests::serve(test, "dark.png", PacksTabTests::barPicture());
  test.server.answer(test.libraryPath("tolvaras/download"),
                     LibraryTests::reply(200, R"({"files":[{"role":"lower-third-dark",
                       "text_free":false,"ext":"png","bytes":)" +
                                                  std::to_string(picture.bytes) + R"(,"url":")" +
                                                  picture.url + R"("}]})"));
  test.make();
  EXPECT_EQ(PacksStage::stateWords(*test.card("a")), "Not on this computer");
  auto* download = test.find<QAbstractButton>("library.download.pack-a");
  ASSERT_NE(download, nullptr);
  QTest::mouseClick(download, Qt::LeftButton);
  test.settle();
  EXPECT_EQ(PacksStage::stateWords(*test.card("a")), "Downloading\u2026");

  test.step(*test.downloads);
  test.settle();
  ASSERT_NE(test.card("a"), nullptr);
  EXPECT_EQ(PacksStage::stateWords(*test.card("a")), "On this computer");
  EXPECT_NE(test.card("a")->findChild<QWidget*>("pack.strip"), nullptr);

  test.state->openID.set("a");
  test.settle();
  ASSERT_NE(test.view("a"), nullptr);
  auto* bars =
      dynamic_cast<LibraryColumns*>(test.view("a")->findChild<QWidget*>("pack.downloaded"));
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->count(), 1u);
}

// The maker refuses every pack's download with this message.
const std::string refused = "Your plan doesn't include this pack.";
void refuseDownloads(PacksStage& test) {
  test.server.answer(test.libraryPath("tolvaras/download"),
                     LibraryTests::reply(403, R"({"error":{"code":"not_entitled","message":")" +
                                                  refused + R"("}})"));
}
// Presses the pack's download button and lets the held download run.
void pressDownload(PacksStage& test, const std::string& slug) {
  auto* download = test.find<QAbstractButton>("library.download.pack-" + slug);
  ASSERT_NE(download, nullptr);
  QTest::mouseClick(download, Qt::LeftButton);
  test.settle();
  test.step(*test.downloads);
  test.settle();
}

// A download refused from the card: the card's state tells why, in amber like everywhere else,
// not in the colour of the button the card's upper part is.
TEST(PacksTab, TheCardTellsWhyItsDownloadWasRefused) {
  PacksStage test;
  test.storePacks({test.pack("a", "Easter")});
  refuseDownloads(test);
  test.make();
  ASSERT_NO_FATAL_FAILURE(pressDownload(test, "a"));
  ASSERT_NE(test.card("a"), nullptr);
  QLabel* refusal = nullptr;
  for (QLabel* label : test.card("a")->findChildren<QLabel*>()) {
    if (label->isVisible() && label->text().toStdString() == refused) {
      refusal = label;
    }
  }
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->palette().color(refusal->foregroundRole()), QovVovividir::Theme::amber());
  // The card grew by the message's line, and its place in the grid with it.
  QovVovividir::LibraryCard& card = *test.card("a");
  EXPECT_EQ(card.height(), card.heightForWidth(card.width()));
  ViewTests::saveGrab(*test.stage, "LibraryTabs", "packs-grid-refused");
}

// A refused download shows its message in amber under the pack's header.
TEST(PacksTab, ARefusalShowsUnderTheHeader) {
  PacksStage test;
  test.storePacks({test.pack("a", "Easter")});
  refuseDownloads(test);
  test.serveManifest("Dark", "Wide hall");
  test.state->openID.set("a");
  test.make();
  EXPECT_EQ(visibleText(*test.tab, "pack.refusal"), "(none)");
  ASSERT_NO_FATAL_FAILURE(pressDownload(test, "a"));
  auto* refusal = test.tab->findChild<QLabel*>("pack.refusal");
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(visibleText(*test.tab, "pack.refusal"), refused);
  EXPECT_EQ(refusal->palette().color(QPalette::WindowText), QovVovividir::Theme::amber());
  EXPECT_EQ(refusal->textFormat(), Qt::PlainText);
  ViewTests::saveGrab(*test.stage, "LibraryTabs", "pack-view-refused");
}

// The view asks for its bars when shown, for the wide-screen pictures only once the bars came
// back, and drops what was asked before it was hidden; shown again, it asks again.
TEST(PacksTab, ThePreviewListsAreAskedOneAfterTheOtherWhileShown) {
  PacksStage test;
  test.heldFetching = std::make_shared<TestSupport::HeldWork>();
  test.storePacks({test.pack("b", "Advent")});
  test.downloadedPictures("b", {"lower-third-dark.png"});
  test.serveManifest("Dark", "Wide hall");
  test.state->openID.set("b");
  test.make();
  ASSERT_NE(test.view("b"), nullptr);
  ASSERT_EQ(test.heldFetching->count(), 1u) << "the bars only";
  // While the lists are asked for, the pack already tells it is here and shows its pictures.
  auto* here = test.find<QovVovividir::StateLine>("pack.state");
  ASSERT_NE(here, nullptr);
  EXPECT_EQ(here->line().text, "On this computer");
  EXPECT_NE(test.view("b")->findChild<QWidget*>("pack.downloaded"), nullptr);

  test.stage->hide();
  test.heldFetching->run(0);
  test.settle();
  EXPECT_TRUE(test.view("b")->bars().empty());
  EXPECT_EQ(test.heldFetching->count(), 0u) << "nothing more is asked once hidden";

  test.stage->show();
  test.settle();
  ASSERT_EQ(test.heldFetching->count(), 1u);
  test.heldFetching->run(0);
  ASSERT_TRUE(test.settleUntil([&] { return !test.view("b")->bars().empty(); }));
  EXPECT_EQ(test.view("b")->bars().size(), 1u);
  EXPECT_TRUE(test.view("b")->wide().empty()) << "asked only now";
  while (test.heldFetching->count() > 0) {
    test.heldFetching->run(0);
    test.settle();
  }
  EXPECT_TRUE(test.settleUntil([&] { return !test.view("b")->wide().empty(); }));
  EXPECT_EQ(test.view("b")->wide().size(), 1u);
}

// A cover whose answer the maker holds back holds up neither the other covers nor the lists of
// an opened pack's bars: they all come in while it is still awaited.
TEST(PacksTab, AHeldCoverHoldsUpNeitherTheOtherCoversNorThePacksBars) {
  PacksStage test;
  test.storePacks({test.pack("a", "Easter"), test.pack("b", "Advent")});
  std::promise<void> release;
  const auto late = std::make_shared<std::atomic<bool>>(false);
  test.server.on(
      "/files/cover-a.png", [released = release.get_future().share(), late](const auto&) {
        if (released.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
          *late = true;
        }
        return LibraryTests::Server::Answer{200, PacksTabTests::barPicture(), "image/png", {}};
      });
  test.serveManifest("Dark", std::nullopt);
  test.make();
  ASSERT_TRUE(test.server.waitForRequests("/files/cover-a.png", 1));
  const auto cover = [&](const std::string& slug) {
    return kids<PreviewImage>(*test.card(slug)).at(0);
  };
  EXPECT_TRUE(test.settleUntil([&] { return !cover("b")->image().isNull(); }));
  EXPECT_TRUE(cover("a")->image().isNull()) << "its answer is still held";

  test.state->openID.set("b");
  EXPECT_TRUE(test.settleUntil(
      [&] { return test.view("b") != nullptr && !test.view("b")->bars().empty(); }));
  ASSERT_NE(test.view("b"), nullptr);
  EXPECT_EQ(sections(*test.view("b")), std::vector<std::string>{"pack.bars.grid"});
  EXPECT_FALSE(*late) << "all of it came while the cover's answer was held";
  release.set_value();
}

// Odd listings never break the tab: thousands of packs make only the cards in view, and names
// that are long, empty or look like paths are shown as they are.
TEST(PacksTab, OddListingsAreShownAsTheyAre) {
  PacksStage test;
  std::vector<std::string> entries;
  entries.push_back(test.pack("long", std::string(10'000, 'x')));
  entries.push_back(test.pack("empty", ""));
  entries.push_back(test.pack("slash", "../a/b"));
  for (int at = 0; at < 2000; ++at) {
    const std::string slug = "p" + std::to_string(at);
    entries.push_back(R"({"slug":")" + slug + R"(","name":"Pack )" + slug +
                      R"(","built_at":"b1"})");
  }
  test.storePacks(entries);
  test.make();
  ASSERT_NE(test.grid(), nullptr);
  EXPECT_EQ(test.grid()->count(), 2003u);
  EXPECT_LT(test.grid()->made(), 30u);
  ASSERT_NE(test.card("slash"), nullptr);
  EXPECT_EQ(test.card("slash")->openButton().accessibleName(), "Open ../a/b");
  EXPECT_LE(test.card("long")->width(), test.scroll->width());

  test.state->openID.set("slash");
  test.settle();
  ASSERT_NE(test.view("slash"), nullptr);
  EXPECT_FALSE(fs::exists(test.folder / "a"));
}

}  // namespace
