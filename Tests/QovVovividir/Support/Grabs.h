#pragma once

#include <QImage>

#include <filesystem>
#include <string_view>

class QWidget;

namespace ViewTests {

// Saves a picture of the widget as "<build>/grabs/<suite>/<state>.png" for a person to look
// at, and gives its path; the widget is laid out and shown offscreen first.
std::filesystem::path saveGrab(QWidget& widget, std::string_view suite, std::string_view state);

// The same, read back as it was saved (RGB32), for tests that sample its colours.
QImage savedGrab(QWidget& widget, std::string_view suite, std::string_view state);

}  // namespace ViewTests
