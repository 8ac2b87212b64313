#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Library/Picker/AlbumPickerFixture.h"
#include "QovVovividir/Library/Picker/PickerChoice.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingLibrarySheet.h"
#include "QovVovividir/Support/Grabs.h"

// The Holding slide's library sheet over the church's real library board, the maker served by a
// local web server whose background stills the test may refuse, the board's downloads held
// until the test steps them. What the sheet hands over and each cancel are kept.
namespace HoldingLibraryFixtures {

namespace fs = std::filesystem;
using QovVovividir::HoldingLibrarySheet;

class HoldingLibrarySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto still = LibraryTests::serve(library, "still.png", LibraryViewTests::png(Qt::blue));
    library.server.on(LibraryBoardTests::backgroundDownload,
                      [still, failing = failing](const LibraryTests::Server::Request&) {
                        if (*failing) {
                          return LibraryTests::reply(500, R"({"error":{"code":"server"}})");
                        }
                        return LibraryTests::reply(
                            200, R"({"filename":"still.png","url":")" + still.url + R"("})");
                      });
    window.resize(1000, 800);
    window.show();
  }
  void TearDown() override {
    delete opened.data();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  HoldingLibrarySheet& open() {
    auto* made = new HoldingLibrarySheet(
        library.main, library.live, {library.board, Platform::Url("https://web.example/")},
        [this](std::vector<fs::path> files) { added.push_back(std::move(files)); },
        [this] { ++cancelled; }, &window);
    made->open();
    opened = made;
    settle();
    return *made;
  }
  HoldingLibrarySheet& shown() const {
    if (opened.isNull()) throw std::logic_error("the sheet is not open");
    return *opened;
  }
  void settle() { library.settle(); }

  // The widget of that name on the sheet, when it is shown.
  template <class T = QWidget>
  T* find(const char* name) const {
    T* found = shown().findChild<T*>(QString::fromUtf8(name));
    return found != nullptr && found->isVisible() ? found : nullptr;
  }
  std::string text(const char* name) const {
    const auto* label = find<QLabel>(name);
    return label != nullptr ? label->text().toStdString() : std::string("(not shown)");
  }
  void click(const char* name) {
    auto* button = find<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
  }
  // Presses the picker's tile of that name (an album or a picture).
  void press(const std::string& name) {
    QWidget* target = AlbumPickerTests::tile(shown(), name);
    ASSERT_NE(target, nullptr) << name;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settle();
  }
  void key(Qt::Key key) {
    shown().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown()));
    QTest::keyClick(&shown(), key);
    settle();
  }
  std::string addTitle() const { return shown().addButton().text().toStdString(); }
  bool addEnabled() const { return shown().addButton().isEnabled(); }
  std::size_t chosen() const { return shown().choice().chosen.get().size(); }
  std::size_t stillRequests() {
    return library.server.requests(LibraryBoardTests::backgroundDownload).size();
  }

  // Opens the Nature group of backgrounds, of which only n1 is on this computer, and chooses
  // those stills in order.
  void chooseNature(const std::vector<std::string>& stills) {
    press("library.album.group-kind:Nature");
    for (const std::string& still : stills) press("library.picture.background-" + still);
  }
  // The file of the background the board holds, once downloaded.
  std::optional<fs::path> fileOf(const std::string& still) const {
    for (const Studio::LibraryAlbum& album :
         library.board->albums(Studio::LibraryShelf::backgrounds)) {
      for (const Studio::LibraryPicture& picture : library.board->picturesIn(album)) {
        if (picture.id == "background-" + still) return picture.file;
      }
    }
    return std::nullopt;
  }

  AlbumPickerTests::PickerTest library;
  // Whether the maker refuses every background still with a server error.
  std::shared_ptr<bool> failing = std::make_shared<bool>(false);
  QWidget window;
  QPointer<HoldingLibrarySheet> opened;
  std::vector<std::vector<fs::path>> added;
  int cancelled = 0;
};

}  // namespace HoldingLibraryFixtures
