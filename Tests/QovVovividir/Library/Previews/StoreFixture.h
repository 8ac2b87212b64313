#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <memory>
#include <string>

#include "BrevaneLibrary/LibraryPreviews.h"
#include "BrevaneLibrary/LibraryServer.h"
#include "BrevaneLibrary/PreviewStore.h"
#include "PreviewFixture.h"

namespace LibraryViewTests {

// A PNG of one colour, as the library serves its previews.
inline std::string png(const QColor& colour) {
  QImage image(48, 27, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A church's real preview store over the test's library server.
struct StoreFixture {
  LibraryTests::LibraryServer library;
  PreviewFixture previews;
  std::shared_ptr<BrevaneLibrary::PreviewStore> store =
      std::make_shared<BrevaneLibrary::PreviewStore>(
          "c1", std::make_shared<BrevaneLibrary::LibraryPreviews>(library.api),
          library.folder / "Library", 6);

  QovVovividir::PreviewSource source() {
    return previews.source(store, library.folder / "Library" / "c1");
  }
};

}  // namespace LibraryViewTests
