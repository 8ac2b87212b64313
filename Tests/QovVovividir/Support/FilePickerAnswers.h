#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QString>

#include <filesystem>

#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/Support/ShownWindow.h"

namespace ViewTests {

// The views' open panel while it is shown; none otherwise.
inline QFileDialog* shownFilePicker() {
  return shownWindow<QFileDialog>(QovVovividir::FilePicker::dialogId);
}

// Answers the open panel as a person does: the names typed in that folder, then OK. The caller
// lets the studio answer.
inline void answerFilePicker(const std::filesystem::path& in, const QString& typed) {
  QFileDialog* dialog = shownFilePicker();
  ASSERT_NE(dialog, nullptr);
  dialog->setDirectory(QString::fromStdString(in.string()));
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->setText(typed);
  static_cast<QDialog&>(*dialog).accept();
}

// A plain picture of one colour, 320 × 180, saved as PNG at `file` (its folder made first).
inline void savePicture(const std::filesystem::path& file, QColor colour) {
  std::filesystem::create_directories(file.parent_path());
  QImage image(320, 180, QImage::Format_RGB32);
  image.fill(colour);
  EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
}

}  // namespace ViewTests
