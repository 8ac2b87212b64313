#pragma once

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingAddLayerMenu.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingFixture.h"
#include "QovVovividir/Support/ShownWindow.h"
#include "SceneCore/ShowBuilders.h"

// The Holding slide page's own helpers over the Holding fixture: the slide opened with given
// layers, the page's message and summary lines, its add-layer menu chosen as a click does, the
// file dialog the menu opens answered as the operator would, and the slide's layers read back.
namespace HoldingPageFixtures {

using SceneCore::Layer;
using SceneCore::LayerContent;

// A layer holding a picture file of that path at that size.
inline Layer imageOf(const std::string& id, const std::filesystem::path& file, std::int64_t width,
                     std::int64_t height) {
  return ShowBuilders::layer(
      id, LayerContent::image({Platform::Url::fromFilePath(file), width, height}));
}

inline std::uint32_t chunkCRC(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline std::string bigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// Makes the PNG's header declare a picture of that size, its pixels left as they were: whatever
// trusts the header and decodes the file would ask for the whole size.
inline void declareSize(const std::filesystem::path& png, std::uint32_t width,
                        std::uint32_t height) {
  std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(png)), '\0');
  std::ifstream(png, std::ios::binary)
      .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The signature (8), the header chunk's length (4), then "IHDR", its 13 bytes and its CRC.
  ASSERT_GE(bytes.size(), 33u);
  ASSERT_EQ(bytes.substr(12, 4), "IHDR");
  bytes.replace(16, 8, bigEndian(width) + bigEndian(height));
  bytes.replace(29, 4, bigEndian(chunkCRC(bytes.substr(12, 17))));
  std::ofstream(png, std::ios::binary | std::ios::trunc) << bytes;
}

inline Layer hidden(Layer layer) { return ShowBuilders::hidden(std::move(layer)); }

inline Layer locked(Layer layer) {
  layer.locked = true;
  return layer;
}

class HoldingPageTest : public HoldingFixtures::HoldingTest {
 protected:
  void TearDown() override {
    if (QFileDialog* left = picker()) left->reject();
    HoldingFixtures::HoldingTest::TearDown();
  }

  // The studio opened over the two scenes and a Holding slide of those layers.
  void openHolding(std::vector<Layer> layers) {
    openShow(HoldingFixtures::holdingShow(std::move(layers)));
  }

  // The text of the page's label of that name while it is shown, else empty.
  std::string lineOf(const char* name) const {
    auto* label = shown<QLabel>(name);
    if (label == nullptr || !label->isVisibleTo(holdingPage.get())) return {};
    return label->text().toStdString();
  }
  std::string said() const { return lineOf("holding.said"); }
  std::string summaryLine() const { return lineOf("holding.summary"); }

  // The page's window made the active one, as the window the operator works in is.
  void activate() {
    holdingPage->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(holdingPage.get()));
  }

  // The first child of that type under `parent`: the kit's widgets have no meta-object of
  // their own, so they are found by cast.
  template <class T>
  static T* firstOf(QWidget& parent) {
    for (QWidget* each : parent.findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(each)) return found;
    }
    return nullptr;
  }

  // Whether the page's child of that name is there and shown.
  bool visible(const char* name) const {
    auto* found = shown<QWidget>(name);
    return found != nullptr && found->isVisibleTo(holdingPage.get());
  }

  // The titles of the add-layer menu's entries, in order.
  std::vector<std::string> addLayerEntries() const {
    std::vector<std::string> titles;
    for (QAction* entry : holdingPage->addLayerMenu().menu()->actions()) {
      titles.push_back(entry->text().replace("&&", "&").toStdString());
    }
    return titles;
  }

  // Chooses the add-layer menu's entry of that title, as a click on it does.
  void chooseAddLayer(const std::string& title) {
    QAction* found = nullptr;
    for (QAction* entry : holdingPage->addLayerMenu().menu()->actions()) {
      if (entry->text().replace("&&", "&").toStdString() == title) found = entry;
    }
    ASSERT_NE(found, nullptr) << title;
    found->trigger();
    settleAll();
  }

  // The file dialog up now, if any.
  static QFileDialog* picker() {
    return ViewTests::shownWindow<QFileDialog>(QovVovividir::FilePicker::dialogId);
  }

  // Answers the file dialog with those files of one folder, as the operator does by typing
  // their names and choosing Open; no files cancels it.
  void answerPicker(const std::vector<std::filesystem::path>& files) {
    QFileDialog* dialog = picker();
    ASSERT_NE(dialog, nullptr) << "no file dialog is up";
    if (files.empty()) {
      dialog->reject();
      settleAll();
      return;
    }
    dialog->setDirectory(QString::fromStdString(files.front().parent_path().string()));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QString typed;
    for (const std::filesystem::path& file : files) {
      const QString each = QString::fromStdString(file.filename().string());
      typed += files.size() == 1 ? each : QStringLiteral("\"") + each + QStringLiteral("\" ");
    }
    name->setText(typed.trimmed());
    static_cast<QDialog&>(*dialog).accept();
    settleAll();
  }

  // The Holding slide's layers now, in stack order.
  std::vector<Layer> slide() {
    const auto layers = holding().layers();
    return {layers.begin(), layers.end()};
  }
  std::vector<std::string> slideIDs() {
    std::vector<std::string> ids;
    for (const Layer& layer : slide()) ids.push_back(layer.id.rawValue);
    return ids;
  }

  // Answers an open question with its button of that name's ending, and lets the studio answer.
  void answerBox(QMessageBox* box, const char* ending) {
    ASSERT_NE(box, nullptr);
    auto* button = box->findChild<QAbstractButton*>(box->objectName() + QString::fromUtf8(ending));
    ASSERT_NE(button, nullptr) << ending;
    button->click();
    settleAll();
  }
};

}  // namespace HoldingPageFixtures
