#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Picker/LibraryAlbumPicker.h"
#include "QovVovividir/Library/Picker/LibraryTile.h"
#include "QovVovividir/Library/Picker/TileGrid.h"
#include "QovVovividir/Library/Previews/StoreFixture.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "Studio/Library/LibraryBoardFixture.h"

namespace AlbumPickerTests {

using namespace LibraryBoardTests;
using LibraryViewTests::png;
using QovVovividir::LibraryAlbumPicker;
using QovVovividir::LibraryTile;
using QovVovividir::PickerChoice;
using Studio::LibraryShelf;

inline const std::string packDownload = LibraryServer::libraryPath("tolvaras/download");

// A church with an album of every kind over the real board, whose downloads wait for the test
// (`step`), and the picker over it on the offscreen platform. Its pictures are real pictures.
struct PickerTest : HeldBoardTest {
  QovVovividir::LiveContext live;
  std::shared_ptr<Platform::SerialQueue> fetching =
      std::make_shared<Platform::SerialQueue>("Tessary test previews");
  std::shared_ptr<Platform::SerialQueue> decoding =
      std::make_shared<Platform::SerialQueue>("Tessary test preview decoding");
  std::shared_ptr<Platform::SerialQueue> searching =
      std::make_shared<Platform::SerialQueue>("Tessary test album search");
  std::shared_ptr<PickerChoice> choice = std::make_shared<PickerChoice>();

  PickerTest() {
    std::vector<std::string> nature;
    for (int at = 1; at <= 6; ++at) nature.push_back(background("n" + std::to_string(at)));
    nature.push_back(background("lily", "p1", R"("pack":"easter")"));
    store("backgrounds", backgrounds(nature, R"({"slug":"easter","name":"Easter",)"
                                             R"("backgrounds":["lily"]})"));
    store("tolvaras", packs({pack("bars", "3"), pack("one", "1"), pack("spare", "2")}));
    store("designs", designs({design("single"), design("triple")}));
    store("slides", slides({deck("ready", comingSunday, "approved", 3)}));
    pictures("background-n1", "p1", {"n1.png"});
    pictures("pack-bars", "b1", {"welcome-bar.png", "lower-third-left.png", "2-up.png"});
    pictures("design-single", "", {"page.png"});
    pictures("design-triple", "", {"a.png", "b.png", "c.png"});
    pictures("full-ready", "3", {"1.png", "2.png", "3.png"});
    openHeld();
  }

  void pictures(const std::string& key, const std::string& version,
                const std::vector<std::string>& files) {
    downloaded(key, version, {});
    const QColor colours[] = {QColor(200, 90, 60), QColor(60, 140, 200), QColor(90, 180, 90)};
    for (std::size_t at = 0; at < files.size(); ++at) {
      write(items / key / files[at], png(colours[at % 3]));
    }
  }

  // The picker searching on `searchingOn`, or on `searching` when none is given.
  std::unique_ptr<LibraryAlbumPicker> picker(
      LibraryShelf shelf, std::shared_ptr<Platform::TaskQueue> searchingOn = nullptr) {
    QovVovividir::PreviewSource previews{&main, nullptr, root, fetching, decoding};
    auto made = std::make_unique<LibraryAlbumPicker>(
        main, live, previews,
        LibraryAlbumPicker::Inputs{board, shelf, Platform::Url("https://web.example/"), choice,
                                   searchingOn ? std::move(searchingOn) : searching});
    // The sheet the picker sits on, for the pictures saved of it.
    QPalette palette = made->palette();
    palette.setColor(QPalette::Window, QovVovividir::Theme::panel());
    made->setPalette(palette);
    made->setAutoFillBackground(true);
    made->resize(720, 560);
    made->show();
    settle();
    return made;
  }

  // Runs what the main queue, the searches, the previews and Qt have been handed, until all are
  // idle.
  void settle() {
    for (int round = 0; round < 4; ++round) {
      searching->sync([] {});
      fetching->sync([] {});
      decoding->sync([] {});
      drain();
      QApplication::processEvents();
    }
  }
  // Runs every held download and what comes of it.
  void finishDownloads() {
    while (downloads->count() > 0) step(*downloads);
    settle();
  }
  // The maker hands out the pack's one picture.
  void servePack() {
    const auto file = LibraryTests::serve(*this, "one.png", png(QColor(220, 180, 60)));
    server.answer(packDownload,
                  reply(200, R"({"files":[{"role":"one","text_free":false,"ext":"png",)"
                             R"("bytes":)" + std::to_string(file.bytes) + R"(,"url":")" +
                                 file.url + R"("}]})"));
  }
};

inline LibraryTile* tile(QWidget& picker, const std::string& name) {
  for (QAbstractButton* each : picker.findChildren<QAbstractButton*>(QString::fromStdString(name))) {
    if (auto* found = dynamic_cast<LibraryTile*>(each)) return found;
  }
  return nullptr;
}

inline QAbstractButton* button(QWidget& picker, const char* name) {
  QAbstractButton* found = picker.findChild<QAbstractButton*>(name);
  return found != nullptr && found->isVisibleTo(&picker) ? found : nullptr;
}

// The names of the tiles in the grid, in their places.
inline std::vector<std::string> tileNames(const LibraryAlbumPicker& picker) {
  std::vector<std::string> names;
  for (const auto& [at, each] : picker.grid().made()) names.push_back(each->objectName().toStdString());
  return names;
}

// The text of the badge on the tile, empty when it has none.
inline std::string badgeOn(LibraryTile& shown) {
  const auto* badge = shown.findChild<QLabel*>("library.badge");
  return badge != nullptr ? badge->text().toStdString() : "";
}

}  // namespace AlbumPickerTests
