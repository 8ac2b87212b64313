/*
 * Makes the inputs that the add-a-source tests choose, and judges the pictures those inputs lead
 * to. The file makers create their folder if needed and return a path. Those that run a program
 * share one helper, which records a failed run as a test failure yet still returns the path, so a
 * caller that depends on the file has to check for it. The picture checks work on pixels alone, so
 * they hold for a frame from any source.
 */
#include "AddSourceFilePeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <variant>

#include "BrevaneLibrary/LibraryFixture.h"
#include "QovVovividir/Slides/SlideConverter.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/Documents/ZipArchives.h"

namespace AddSourceEndToEnd {

namespace fs = std::filesystem;

namespace {

// Gives "#rrggbb" without alpha, a form both ImageMagick and ffmpeg read: (60, 140, 200) becomes
// "#3c8cc8".
std::string hex(const QColor& colour) { return colour.name(QColor::HexRgb).toStdString(); }

// Runs the program and checks that it made the file.
fs::path made(const std::vector<std::string>& arguments, const fs::path& file) {
  // Neither convert nor ffmpeg creates a missing output folder.
  fs::create_directories(file.parent_path());
  EXPECT_EQ(TestSupport::runTool(arguments), 0) << arguments.front();
  EXPECT_TRUE(fs::is_regular_file(file)) << file;
  return file;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The folder, made first.
const fs::path& madeFolder(const fs::path& folder) {
  fs::create_directories(folder);
  // Returns the caller's own reference, so the call fits inside a path expression but must not
  // outlive its argument.
  return folder;
}

}  // namespace

fs::path madePicture(const fs::path& folder) {
  const fs::path file = folder / "Welcome picture.png";
  return made({"convert", "-size", "1280x720", "xc:" + hex(pictureColour), file.string()}, file);
}

fs::path madeVideo(const fs::path& folder) {
  const fs::path file = folder / "Announcements.mp4";
  // -nostdin keeps ffmpeg off the test's terminal, and -y overwrites without asking.
  return made({"ffmpeg",
               "-nostdin",
               "-v",
               "error",
               "-y",
               "-f",
               "lavfi",
               "-i",
               "color=c=" + hex(videoColour) + ":s=640x360:r=30:d=45",
               "-f",
               "lavfi",
               "-i",
               "sine=frequency=440:sample_rate=48000:duration=45",
               "-c:v",
               "libx264",
               "-preset",
               "ultrafast",
               "-pix_fmt",
               "yuv420p",
               "-c:a",
               "aac",
               "-shortest",
               file.string()},
              file);
}

fs::path madePdf(const fs::path& folder) {
  const fs::path file = folder / "Order of service.pdf";
  TestSupport::writeNumberedDeck(madeFolder(folder) / file.filename(), 5);
  return file;
}

fs::path madePowerPoint(const fs::path& folder) {
  using Engine = QovVovividir::SlideConverter::Engine;
  const std::optional<Engine> office = QovVovividir::SlideConverter::installed("deck.pptx");
  EXPECT_TRUE(office) << "LibreOffice is installed";
  // EXPECT_TRUE does not leave the function, so this return guards the dereference below.
  if (!office) return {};
  // std::get throws if the engine found is another alternative of the variant.
  const fs::path soffice = std::get<Engine::LibreOffice>(office->value).soffice;
  const fs::path out = folder / "pptx";
  // A profile of its own keeps this run apart from a LibreOffice already open. LibreOffice names
  // the result after its source, so the expected file name must follow the source deck's.
  return made(
      {soffice.string(), "-env:UserInstallation=file://" + (folder / "profile").string(),
       "--headless", "--convert-to", "pptx", "--outdir", out.string(), TESSARY_THREE_SLIDES},
      out / "three-slides.pptx");
}

fs::path madeKeynote(const fs::path& folder) {
  const fs::path file = folder / "Christmas.key";
  TestSupport::writeZip(
      madeFolder(folder) / file.filename(),
      {{"Index/Document.iwa", std::string(64, '\x01')}, {"Metadata/Properties.plist", "<plist/>"}});
  return file;
}

// The presentation's id must be the same here and in the export path.
const std::string SlidesHost::link =
    "https://docs.google.com/presentation/d/1x2Y3z_-AbCdEfGhIjKlMnOpQrStUvWxYz/edit";
const std::string SlidesHost::exportPath =
    "/presentation/d/1x2Y3z_-AbCdEfGhIjKlMnOpQrStUvWxYz/export/pdf";

// The certificates are declared before the server, so they exist when it asks for the localhost
// one.
SlidesHost::SlidesHost(const fs::path& folder)
    : certificates(madeFolder(folder)), server(certificates.localhost()) {
  TestSupport::writeNumberedDeck(folder / "exported.pdf", 3);
  server.answer(exportPath, {200, bytesOf(folder / "exported.pdf"), "application/pdf", {}});
}

QovVovividir::GoogleSlides SlidesHost::download() const {
  QovVovividir::GoogleSlides slides;
  slides.fetch = QovVovividir::GoogleSlides::freshSessionFetch(certificates.authority());
  // This is the running server's address, so the host must outlive every fetch.
  slides.exportOrigin = server.url("");
  return slides;
}

LibraryPeer::LibraryPeer() {
  // Workers of the board's own in place of the held ones: nobody steps them here.
  open();
  // Served first, because the reply below quotes its URL.
  const auto still =
      LibraryTests::serve(*this, "still.png", AlbumPickerTests::png(backgroundColour));
  server.answer(
      LibraryBoardTests::backgroundDownload,
      LibraryBoardTests::reply(200, R"({"filename":"still.png","url":")" + still.url + R"("})"));
}

bool showsNumberedPage(const QImage& picture, int page) {
  if (picture.isNull()) return false;
  // The deck's US Letter pages, fitted whole into the picture and centred.
  constexpr double pageAspect = 612.0 / 792.0;
  // The tighter side decides: in 1280 × 720 the scale is 720, giving a 556 × 720 page whose left
  // edge is at 362.
  const double scale = std::min(picture.width() / pageAspect, double(picture.height()));
  const QSize fitted(static_cast<int>(scale * pageAspect), static_cast<int>(scale));
  const QRect place(
      QPoint((picture.width() - fitted.width()) / 2, (picture.height() - fitted.height()) / 2),
      fitted);
  const QImage pixels = picture.copy(place).convertToFormat(QImage::Format_ARGB32);
  return TestSupport::pageNumberShown(pixels.constBits(), pixels.width(), pixels.height(),
                                      static_cast<std::size_t>(pixels.bytesPerLine())) == page;
}

bool showsTextSlide(const QImage& picture) {
  if (picture.isNull()) return false;
  int white = 0;
  int dark = 0;
  int samples = 0;
  // Every fourth pixel each way is enough: 1280 × 720 gives 57,600 samples.
  for (int y = 0; y < picture.height(); y += 4) {
    for (int x = 0; x < picture.width(); x += 4) {
      const int lightness = picture.pixelColor(x, y).lightness();
      ++samples;
      if (lightness > 235) ++white;
      if (lightness < 100 && y < picture.height() / 2) ++dark;
    }
  }
  // Over 80% of samples must be near white, in whole numbers to avoid rounding, and one dark
  // sample in the top half counts as text.
  return samples > 0 && white * 10 > samples * 8 && dark > 0;
}

}  // namespace AddSourceEndToEnd
