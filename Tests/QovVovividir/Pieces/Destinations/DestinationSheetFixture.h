#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Fields/LabelledField.h"
#include "QovVovividir/Kit/Fields/ReadOnlyAddress.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Pieces/Destinations/DestinationSheet.h"
#include "QovVovividir/Pieces/Destinations/PlatformTile.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Support/RigFixture.h"
#include "Support/LogCapture.h"

// The destination sheet over a church's real studio (RigFixture): its real service session,
// destinations in the defaults of the test's folder, stream keys in a memory store that notes
// every key it is asked to keep. The sheet's owner closes it by deleting it later, as a
// presenting view drops its sheet; the help link's opener only notes the pages. The system log
// is captured from before the studio opens to after the sheet is gone.
namespace DestinationSheetTests {

using QovVovividir::DestinationSheet;
using Studio::SavedDestination;
using Kind = Studio::SavedDestination::Kind;

inline QString qt(const std::string& text) { return QString::fromStdString(text); }

class SheetTest : public RigFixtures::RigTest {
 protected:
  void SetUp() override { openWith(notingStore()); }

  void TearDown() override {
    drop();
    RigTest::TearDown();
    for (const Platform::LogRecord& record : log.records()) {
      for (const std::string& key : secrets) {
        EXPECT_EQ(record.message.find(key), std::string::npos) << record.message;
      }
    }
  }

  // The studio over that store of stream keys.
  void openWith(Studio::SecretStore keys) {
    rig = Studio::Rig::open(
        account, church, folders, lock, RigFixtures::churchInputs(),
        [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; }, defaults,
        std::move(keys), false, StreamBase::CanvasSize::hd, main,
        [](const Telemetry::TelemetryEvent&) {});
  }

  // A memory store that notes each key handed to it.
  Studio::SecretStore notingStore() {
    Studio::SecretStore store = Studio::SecretStore::memory();
    store.save = [save = store.save, noted = kept](const std::string& secret,
                                                   const std::string& under) {
      noted->push_back(secret);
      return save(secret, under);
    };
    return store;
  }

  DestinationSheet& present(std::optional<std::string> editing = std::nullopt) {
    sheet = new DestinationSheet(
        *rig, std::move(editing),
        [this] {
          ++closes;
          sheet->deleteLater();
        },
        [this](const QUrl& page) { opened.push_back(page); });
    alive = sheet;
    sheet->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
    return *sheet;
  }

  // Lets a sheet closed by its owner go.
  static void dropClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // Closes the sheet as its owner would, at once.
  void drop() {
    delete alive.data();
    sheet = nullptr;
  }
  bool gone() const { return alive.isNull(); }

  template <class Part>
  Part& part(const char* identifier) const {
    Part* found = sheet->findChild<Part*>(identifier);
    if (found == nullptr) ADD_FAILURE() << "no " << identifier;
    return *found;
  }
  QLineEdit& field(const char* identifier) const { return part<QLineEdit>(identifier); }
  QovVovividir::QovButton& button(const char* identifier) const {
    return part<QovVovividir::QovButton>(identifier);
  }
  QovVovividir::ReadOnlyAddress& shownAddress() const {
    return part<QovVovividir::ReadOnlyAddress>("destination.address.shown");
  }
  QovVovividir::PlatformTile& tile(Kind kind) const {
    return part<QovVovividir::PlatformTile>(
        ("destination.kind." + std::string(Studio::rawValue(kind))).c_str());
  }
  // The problem under the field's block; empty when none shows.
  QString problemUnder(const char* identifier) const {
    QWidget* at = &part<QWidget>(identifier);
    while (at != nullptr && dynamic_cast<QovVovividir::LabelledField*>(at) == nullptr) {
      at = at->parentWidget();
    }
    return at != nullptr ? static_cast<QovVovividir::LabelledField*>(at)->problem() : QString();
  }
  // A sentence of the sheet, empty while it is hidden.
  QString sentence(const char* identifier) const {
    const QLabel& label = part<QLabel>(identifier);
    return label.isVisible() ? label.text() : QString();
  }
  // The text of the shown label that starts so; empty when none shows.
  QString shown(const QString& start) const {
    for (const QLabel* label : sheet->findChildren<QLabel*>()) {
      if (label->isVisible() && label->text().startsWith(start)) return label->text();
    }
    return {};
  }
  static QString accessibleValue(QWidget& widget) {
    return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Value);
  }

  // Whether the widget's own picture holds that colour, give or take 2 in each channel.
  static bool draws(QWidget& widget, const QColor& colour) {
    const QImage picture = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QColor seen = picture.pixelColor(x, y);
        if (std::abs(seen.red() - colour.red()) <= 2 && std::abs(seen.green() - colour.green()) <= 2 &&
            std::abs(seen.blue() - colour.blue()) <= 2) {
          return true;
        }
      }
    }
    return false;
  }

  static void click(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
  }
  // Replaces the field's text as typed by the operator.
  static void type(QLineEdit& field, const QString& text) {
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, text);
  }
  // Replaces the field's text as pasted into it (long texts, any characters).
  static void pasteInto(QLineEdit& field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    field.selectAll();
    field.paste();
  }

  // Waits for the running test's answer; false when none came.
  bool answered() {
    return eventually([&] {
      QApplication::processEvents();
      return gone() || !sheet->testing();
    });
  }

  std::filesystem::path grab(std::string_view state) {
    return ViewTests::saveGrab(*sheet, "Destination", state);
  }

  // Every key typed in a test, looked for in the system log at its end.
  std::vector<std::string> secrets;
  std::shared_ptr<std::vector<std::string>> kept = std::make_shared<std::vector<std::string>>();
  TestSupport::LogCapture log;
  // The sheet presented last, while `alive` says it is there.
  DestinationSheet* sheet = nullptr;
  QPointer<DestinationSheet> alive;
  int closes = 0;
  std::vector<QUrl> opened;
};

}  // namespace DestinationSheetTests
