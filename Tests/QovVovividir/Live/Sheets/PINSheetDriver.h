#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <string>

#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Live/Sheets/PINSheet.h"

// Works a PIN sheet the way a person does: typing with the keyboard, pasting from the
// clipboard, pressing Return or the buttons, and reading what the sheet shows.
namespace PINSheetTests {

struct PINSheetDriver {
  QovVovividir::PINSheet& sheet;

  QLineEdit& field() const {
    auto* found = sheet.findChild<QLineEdit*>("pin.field");
    EXPECT_NE(found, nullptr);
    return *found;
  }
  QAbstractButton* button(const char* name) const {
    return sheet.findChild<QAbstractButton*>(name);
  }
  void click(const char* name) const {
    QAbstractButton* found = button(name);
    ASSERT_NE(found, nullptr) << name;
    QTest::mouseClick(found, Qt::LeftButton);
  }

  // Latin-1 text only: QTest types one Latin-1 key a character.
  void type(const QString& text) const { QTest::keyClicks(&field(), text); }
  void paste(const QString& text) const {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&field(), Qt::Key_V, Qt::ControlModifier);
  }
  void submit() const { QTest::keyClick(&field(), Qt::Key_Return); }
  void typeAndSubmit(const QString& text) const {
    type(text);
    submit();
  }

  // The problem on show, none while the line is hidden.
  std::optional<std::string> problem() const {
    auto* line = dynamic_cast<QovVovividir::WrappedText*>(sheet.findChild<QWidget*>("pin.problem"));
    EXPECT_NE(line, nullptr);
    if (line == nullptr || line->isHidden()) return std::nullopt;
    return line->text().toStdString();
  }
};

}  // namespace PINSheetTests
