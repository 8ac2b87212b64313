#pragma once

#include <QColor>
#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/Library/Previews/PreviewSource.h"
#include "Support/Eventually.h"
#include "Support/TemporaryFolder.h"

namespace LibraryViewTests {

// The previews' real workers over a manual main queue: `settle` waits for what the workers were
// handed, in the order the work passes through them, then runs what came back to the main queue;
// `settleUntil` also waits for what the preview store answers from its own threads.
struct PreviewFixture {
  TestSupport::TemporaryFolder folder;
  Platform::ManualMainQueue main;
  std::shared_ptr<Platform::SerialQueue> fetching =
      std::make_shared<Platform::SerialQueue>("Tessary test previews");
  std::shared_ptr<Platform::SerialQueue> decoding =
      std::make_shared<Platform::SerialQueue>("Tessary test preview decoding");

  QovVovividir::PreviewSource source(std::shared_ptr<BrevaneLibrary::PreviewStore> store,
                                     std::filesystem::path libraryFolder) {
    return {&main, std::move(store), std::move(libraryFolder), fetching, decoding};
  }

  void settle() {
    fetching->sync([] {});
    decoding->sync([] {});
    main.runUntilIdle();
  }
  // False when the condition does not hold within 20 s.
  bool settleUntil(const std::function<bool()>& condition) {
    return TestSupport::eventually([&] {
      settle();
      return condition();
    });
  }

  // A PNG of one colour, written by Qt.
  std::filesystem::path picture(const std::string& name, const QColor& colour, int width = 64,
                                int height = 36) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    const std::filesystem::path file = folder / name;
    std::filesystem::create_directories(file.parent_path());
    image.save(QString::fromStdString(file.string()), "PNG");
    return file;
  }
};

// The colour at the middle of the image, opaque, or invalid for a null image.
inline QColor middle(const QImage& image) {
  if (image.isNull()) return {};
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace LibraryViewTests
