#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SegmentedChoice.h"
#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingFixture.h"
#include "QovVovividir/Prepare/HoldingSlide/WordColourSwatch.h"
#include "QovVovividir/Support/ShownWindow.h"

// The layer controls of the Holding slide alone in the test window, over the real rig, with
// helpers that read what they show as the operator sees it and answer the picture chooser.
namespace HoldingControlsFixtures {

using HoldingFixtures::HoldingLayerControls;
using HoldingFixtures::slideshowOf;
using Paths = std::vector<std::filesystem::path>;

class HoldingControlsTest : public HoldingFixtures::HoldingTest {
 protected:
  void TearDown() override {
    if (QFileDialog* left = picker()) left->reject();
    HoldingFixtures::HoldingTest::TearDown();
  }

  // Picture files of those names, each a different colour so none is a copy of another.
  Paths pictures(const std::vector<std::string>& names) {
    static const char* const colours[] = {"xc:red", "xc:green", "xc:blue", "xc:gold", "xc:white"};
    Paths made;
    for (std::size_t each = 0; each < names.size(); ++each) {
      made.push_back(makePicture(names[each], colours[each % std::size(colours)], 64, 36));
    }
    return made;
  }

  // The names the picture rows show, top first.
  std::vector<std::string> rowNames() const {
    std::vector<QovVovividir::OneLineText*> rows;
    for (QWidget* each : window.findChildren<QWidget*>()) {
      auto* row = dynamic_cast<QovVovividir::OneLineText*>(each);
      if (row != nullptr && row->isVisible()) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](QWidget* one, QWidget* other) {
      return one->mapTo(one->window(), QPoint()).y() < other->mapTo(other->window(), QPoint()).y();
    });
    std::vector<std::string> names;
    for (const QovVovividir::OneLineText* row : rows) names.push_back(row->text().toStdString());
    return names;
  }

  // The identifiers of the remove buttons shown, in order.
  std::vector<std::string> removeButtons() const {
    std::vector<std::string> names;
    for (QWidget* each : window.findChildren<QWidget*>()) {
      const QString name = each->objectName();
      if (each->isVisible() && name.startsWith(QStringLiteral("holding.picture.")) &&
          name.endsWith(QStringLiteral(".remove"))) {
        names.push_back(name.toStdString());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The slideshow's pictures now, as paths; nothing when the layer is no slideshow.
  Paths slideshowFiles(const std::string& layer) {
    Paths files;
    const auto content = contentOf(layer);
    if (!content) return files;
    const auto* show = content->as<SceneCore::LayerContent::SlideshowCase>();
    if (show == nullptr) return files;
    for (const Platform::Url& picture : show->show.pictures) {
      files.push_back(picture.filePath().value_or(std::filesystem::path()));
    }
    return files;
  }

  std::optional<SceneCore::Slideshow> slideshowNow(const std::string& layer) {
    const auto content = contentOf(layer);
    const auto* show = content ? content->as<SceneCore::LayerContent::SlideshowCase>() : nullptr;
    if (show == nullptr) return std::nullopt;
    return show->show;
  }

  std::optional<SceneCore::Words> wordsNow(const std::string& layer) {
    const auto content = contentOf(layer);
    const auto* held = content ? content->as<SceneCore::LayerContent::WordsCase>() : nullptr;
    if (held == nullptr) return std::nullopt;
    return held->words;
  }

  QLineEdit* field() const { return shown<QLineEdit>("holding.words.text"); }

  // The hint shown under the field; none when it is not shown.
  QLabel* hint() const {
    for (QLabel* label : window.findChildren<QLabel*>()) {
      if (label->isVisible() && label->text() == QString::fromLatin1(HoldingLayerControls::hint))
        return label;
    }
    return nullptr;
  }

  // Typed into the field as the keyboard does, Return pressed or not.
  void type(const QString& text, bool andReturn) {
    QLineEdit* typedInto = field();
    ASSERT_NE(typedInto, nullptr);
    typedInto->setFocus();
    // QTest's key names cover ASCII only: other characters come as the keyboard's text.
    for (const QString& each : characters(text)) {
      if (each.size() == 1 && each.front().unicode() < 0x80) {
        QTest::keyClick(typedInto, each.front().toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Click, typedInto, Qt::Key_unknown, each, Qt::NoModifier);
      }
    }
    if (andReturn) QTest::keyClick(typedInto, Qt::Key_Return);
    settleAll();
  }

  // The text's characters, a pair of UTF-16 halves kept together.
  static std::vector<QString> characters(const QString& text) {
    std::vector<QString> each;
    for (qsizetype at = 0; at < text.size(); ++at) {
      const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
      each.push_back(text.mid(at, length));
      at += length - 1;
    }
    return each;
  }

  // Everything in the field wiped as the keyboard does.
  void wipeField() {
    QLineEdit* typedInto = field();
    ASSERT_NE(typedInto, nullptr);
    typedInto->setFocus();
    typedInto->selectAll();
    QTest::keyClick(typedInto, Qt::Key_Backspace);
    settleAll();
  }

  // The segment of that picker's title chosen, as a click does.
  void chooseSegment(const char* picker, const char* title) {
    press(QString::fromLatin1(picker) + QLatin1Char('.') + QString::fromLatin1(title));
  }

  // The seconds picker's entry of that title chosen: its list opened and the entry clicked.
  void chooseSeconds(const QString& title) {
    auto* box = shown<QComboBox>("holding.seconds");
    ASSERT_NE(box, nullptr);
    const int index = box->findText(title);
    ASSERT_GE(index, 0) << title.toStdString();
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    // Chosen in the open list with Return: the list ignores a click that comes as soon after it
    // opens as a test's does, taking it for the release of the click that opened it.
    list->setCurrentIndex(box->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    settleAll();
  }

  QString currentSegment(const char* picker) const {
    auto* choice = shown<QovVovividir::SegmentedChoice>(picker);
    if (choice == nullptr || choice->chosen() < 0) return {};
    return choice->segment(choice->chosen())->text();
  }

  // The swatches marked as the words' colour.
  std::vector<std::string> currentSwatches() const {
    std::vector<std::string> names;
    for (QWidget* each : window.findChildren<QWidget*>()) {
      auto* swatch = dynamic_cast<QovVovividir::WordColourSwatch*>(each);
      if (swatch != nullptr && swatch->isVisible() && swatch->isCurrent())
        names.push_back(swatch->objectName().toStdString());
    }
    return names;
  }

  static QFileDialog* picker() {
    return ViewTests::shownWindow<QFileDialog>(QovVovividir::FilePicker::dialogId);
  }

  // Types the names into the chooser's name field in that folder and answers OK, as the
  // operator does.
  static void answerPicker(QFileDialog& dialog, const std::filesystem::path& in,
                           const QString& typed) {
    dialog.setDirectory(QString::fromStdString(in.string()));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(typed);
    static_cast<QDialog&>(dialog).accept();
  }
};

}  // namespace HoldingControlsFixtures
