/*
 * Shows a widget, writes its picture as a PNG under the grabs folder, and can load that file again
 * as an image. A failed grab or save is a non-fatal expectation, so the path is returned either
 * way.
 */
#include "QovVovividir/Support/Grabs.h"

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace ViewTests {

std::filesystem::path saveGrab(QWidget& widget, std::string_view suite, std::string_view state) {
  const std::filesystem::path folder = std::filesystem::path(TESSARY_GRABS_FOLDER) / suite;
  std::filesystem::create_directories(folder);
  // The same suite and state name the same file, so a later grab replaces an earlier one.
  const std::filesystem::path file = folder / (std::string(state) + ".png");
  widget.show();
  QApplication::processEvents();
  const QPixmap picture = widget.grab();
  EXPECT_FALSE(picture.isNull()) << "a picture of " << state;
  EXPECT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG")) << file;
  return file;
}

QImage savedGrab(QWidget& widget, std::string_view suite, std::string_view state) {
  const std::filesystem::path file = saveGrab(widget, suite, state);
  // An unreadable file gives a null image, which stays null through the conversion.
  return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

}  // namespace ViewTests
