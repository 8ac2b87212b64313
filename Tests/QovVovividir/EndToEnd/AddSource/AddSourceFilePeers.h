// What the file, presentation and library rows of the add-a-source end-to-end test choose:
// files made at test time by the programs a church's computer has (ImageMagick, ffmpeg,
// LibreOffice, Cairo), a loopback HTTPS host standing in for the shared-slides service, and
// the church's library board over its locally hosted maker.
#pragma once

#include <QColor>
#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

#include "QovVovividir/Library/Picker/AlbumPickerFixture.h"
#include "QovVovividir/Slides/GoogleSlides.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/Web/LocalWebServer.h"

namespace AddSourceEndToEnd {

// The colours the made files show, far from the test picture's greys and from one another.
inline const QColor pictureColour(60, 140, 200);
inline const QColor videoColour(90, 180, 90);
// The library's stills: the picker's fixture draws each album's first picture in this one,
// and the maker serves the backgrounds' still in the other.
inline const QColor libraryColour(200, 90, 60);
inline const QColor backgroundColour(230, 200, 40);

// A flat 1280 × 720 PNG of `pictureColour`, by ImageMagick.
std::filesystem::path madePicture(const std::filesystem::path& folder);
// A 45 s MP4 of `videoColour` with a 440 Hz tone, by ffmpeg.
std::filesystem::path madeVideo(const std::filesystem::path& folder);
// The numbered deck of five pages.
std::filesystem::path madePdf(const std::filesystem::path& folder);
// The three-slide deck ("Welcome", "Sermon", "Blessing") saved as PowerPoint by LibreOffice.
std::filesystem::path madePowerPoint(const std::filesystem::path& folder);
// A Keynote file: a zip archive, as Keynote writes, which only Keynote could open.
std::filesystem::path madeKeynote(const std::filesystem::path& folder);

// The shared-slides host on loopback HTTPS, answering the export of one presentation with the
// numbered deck of three pages; `download` fetches from it only, trusting the test's authority.
struct SlidesHost {
  explicit SlidesHost(const std::filesystem::path& folder);

  // The operator's link to the presentation, as the service shows it.
  static const std::string link;
  QovVovividir::GoogleSlides download() const;
  int exports() { return server.requestCount(exportPath); }

  static const std::string exportPath;
  TestSupport::TestCertificates certificates;
  TestSupport::LocalWebServer server;
};

// The church's library: the album picker's board (an album of every kind, its pictures on
// this computer) whose maker also serves the backgrounds' still in `backgroundColour`.
struct LibraryPeer : AlbumPickerTests::PickerTest {
  LibraryPeer();
};

// Whether the picture is page `page` of the numbered deck, fitted upright in its middle: the
// page's grey with that many squares along its left edge.
bool showsNumberedPage(const QImage& picture, int page);
// Whether the picture is a slide of the three-slide deck: a white page with dark text in its
// top part.
bool showsTextSlide(const QImage& picture);

}  // namespace AddSourceEndToEnd
