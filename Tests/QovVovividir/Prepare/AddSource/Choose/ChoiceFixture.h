#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/AddSource/Choose/FileThumbnail.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "Studio/Inputs/Choices/SourceChoice.h"
#include "Support/Eventually.h"
#include "Support/TemporaryFolder.h"

namespace ChoiceFixtures {

// A window of the canvas colour holding one widget at its top, so grabs show it over the
// studio's background. Declared before the widget it holds, which leaves it first.
class Stage : public ViewTests::CanvasStage {
 public:
  void hold(QWidget& widget, QSize size) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&widget, 0, Qt::AlignTop);
    resize(size);
    present();
  }
};

// A 1600 × 900 picture, its left half red and its right half blue, as a PNG in the folder.
inline std::filesystem::path halvesPicture(const TestSupport::TemporaryFolder& folder,
                                           const std::string& name) {
  QImage picture(1600, 900, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  for (int y = 0; y < 900; ++y)
    for (int x = 0; x < 800; ++x) picture.setPixelColor(x, y, Qt::red);
  const auto file = folder / name;
  picture.save(QString::fromStdString(file.string()), "PNG");
  return file;
}

// Bytes no reader takes for a picture, under a picture's name.
inline std::filesystem::path unreadableFile(const TestSupport::TemporaryFolder& folder,
                                            const std::string& name) {
  const auto file = folder / name;
  std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
  return file;
}

inline Studio::SourceChoice imageChoice(const std::string& name,
                                        const std::filesystem::path& file) {
  return {name, "Image", InputKit::InputConfig::image(Platform::Url::fromFilePath(file))};
}

inline Studio::SourceChoice cameraChoice(const std::string& name, const std::string& device) {
  return {name, "Camera", InputKit::CameraConfig{device, name}};
}

inline Studio::SourceChoice webChoice(const std::string& name) {
  return {name, "Web page",
          InputKit::WebPageConfig(Platform::Url("https://example.org/" + name), 1920, 1080,
                                  std::nullopt)};
}

// The parts of a kind inside a widget, in creation order: the kit's widgets declare no
// meta-object of their own, so Qt's findChildren cannot tell them apart.
template <class Part>
std::vector<Part*> partsOf(const QWidget& widget) {
  std::vector<Part*> parts;
  for (QWidget* child : widget.findChildren<QWidget*>())
    if (auto* part = dynamic_cast<Part*>(child)) parts.push_back(part);
  return parts;
}

template <class Part>
Part* partOf(const QWidget& widget) {
  const auto parts = partsOf<Part>(widget);
  return parts.empty() ? nullptr : parts.front();
}

// Runs Qt's events until the thumbnail's picture has come.
inline bool pictured(const QovVovividir::FileThumbnail& thumbnail) {
  return TestSupport::eventually([&] {
    QApplication::processEvents();
    return !thumbnail.picture().isNull();
  });
}

}  // namespace ChoiceFixtures
