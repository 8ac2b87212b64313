/*
 * Checks previews that come from files on disk, from decoding and the end-marker check through the
 * resolving of file addresses to the widget that shows the result. The first three tests call free
 * functions directly and use the fixture for its folder and its one-colour PNGs. The view tests
 * pass a null store, so their pictures come from named files or file addresses. They hand a
 * picture over with setPicture and call settle before reading it, because a loaded picture arrives
 * through the main queue, which runs when the test says so.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/ReadFile.h"
#include "Platform/Files/Url.h"
#include "PreviewFixture.h"
#include "QovVovividir/Library/Previews/PreviewDecode.h"
#include "QovVovividir/Library/Previews/PreviewFile.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "QovVovividir/Library/Previews/WholeFile.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/CommandOutput.h"
#include "Support/Documents/OrientedJpeg.h"
#include "Support/Documents/OutsizePictures.h"

namespace {

namespace fs = std::filesystem;
using LibraryViewTests::middle;
using LibraryViewTests::PreviewFixture;
using QovVovividir::PreviewImage;

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before a test reads it. An existing file is replaced. The parent folder must already
// exist: a failed open goes unreported here.
void write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Goes through Url rather than gluing a scheme to the path, since a name with a space or a # must
// be escaped to survive as an address.
std::string fileAddress(const fs::path& file) {
  return Platform::Url::fromFilePath(file).absoluteString;
}

TEST(PreviewDecode, PicturesComeAtMost960PixelsASideAndNeverEnlarged) {
  PreviewFixture fixture;
  struct Case {
    int width;
    int height;
    int wantWidth;
    int wantHeight;
  };
  // The longer side is brought down to 960 and the other follows: 4000 x 3000 shrinks by 0.24,
  // giving 960 x 720. 960 x 540 sits exactly on the limit, and 300 x 200 must not grow.
  for (const Case c : {Case{4000, 3000, 960, 720}, Case{3000, 4000, 720, 960},
                       Case{960, 540, 960, 540}, Case{300, 200, 300, 200}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const QImage decoded =
        QovVovividir::decodePreview(fixture.picture("big.png", Qt::green, c.width, c.height));
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), QSize(c.wantWidth, c.wantHeight));
    EXPECT_EQ(decoded.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(middle(decoded), QColor(Qt::green));
  }
}

TEST(PreviewDecode, WhatIsNoPictureGivesNoneWithoutHanging) {
  PreviewFixture fixture;
  const fs::path png = fixture.picture("whole.png", Qt::red, 400, 300);
  const std::string whole = Platform::readWholeFile(png).value();
  write(fixture.folder / "empty.png", "");
  write(fixture.folder / "text.png", "This is not a picture.\n");
  write(fixture.folder / "truncated.png", whole.substr(0, whole.size() / 3));
  const fs::path jpeg = fixture.folder / "whole.jpg";
  ASSERT_TRUE(QImage(png.c_str()).save(jpeg.c_str(), "JPEG"));
  const std::string wholeJpeg = Platform::readWholeFile(jpeg).value();
  // Losing 40 bytes takes the end marker and a little picture data but leaves the header readable.
  // JPEG decoders commonly fill in what is missing instead of failing, so this cut is harder to
  // notice than the PNG's.
  write(fixture.folder / "truncated.jpg", wholeJpeg.substr(0, wholeJpeg.size() - 40));
  // Decoded in full at four bytes a pixel, 60000 x 60000 would take 14.4 GB.
  write(fixture.folder / "outsize.png", TestSupport::outsizePicture("png", 60000, 60000));
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A decoder
  // that simply opened it would hang the test rather than fail an expectation; /dev/zero, which
  // never ends, does the same to one that reads to the end.
  ASSERT_EQ(mkfifo((fixture.folder / "fifo.png").c_str(), 0600), 0);
  for (const fs::path& file :
       {fixture.folder / "empty.png", fixture.folder / "text.png", fixture.folder / "truncated.png",
        fixture.folder / "truncated.jpg", fixture.folder / "outsize.png",
        fixture.folder / "fifo.png", fs::path("/dev/zero"), fixture.folder.path(),
        fixture.folder / "missing.png"}) {
    SCOPED_TRACE(file.string());
    EXPECT_TRUE(QovVovividir::decodePreview(file).isNull());
  }
}

TEST(PreviewWholeFile, APngOrJpegMustReachItsEndMarker) {
  PreviewFixture fixture;
  const std::string png = Platform::readWholeFile(fixture.picture("a.png", Qt::red)).value();
  const fs::path jpegFile = fixture.folder / "a.jpg";
  ASSERT_TRUE(QImage((fixture.folder / "a.png").c_str()).save(jpegFile.c_str(), "JPEG"));
  const std::string jpeg = Platform::readWholeFile(jpegFile).value();
  struct Case {
    std::string what;
    std::string bytes;
    bool whole;
  };
  // A JPEG ends in a two-byte marker, so dropping two bytes removes exactly that, while zeros
  // after the marker are tolerated. False is kept for a recognised PNG or JPEG that stops early:
  // other formats, and files too short to recognise, count as whole and are left to the decoder.
  const std::vector<Case> cases = {
      {"a PNG", png, true},
      {"a PNG without its last byte", png.substr(0, png.size() - 1), false},
      {"a PNG cut in half", png.substr(0, png.size() / 2), false},
      {"a JPEG", jpeg, true},
      {"a JPEG padded with zeros", jpeg + std::string(100, '\0'), true},
      {"a JPEG cut short", jpeg.substr(0, jpeg.size() - 2), false},
      {"a JPEG of its first bytes", jpeg.substr(0, 8), false},
      {"a GIF, for its decoder to judge", "GIF89a and the rest", true},
      {"too short to tell", "\x89PNG", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name has no extension, so the verdict has to come from the bytes.
    write(fixture.folder / "file", c.bytes);
    EXPECT_EQ(QovVovividir::reachesItsEnd(fixture.folder / "file"), c.whole);
  }
}

TEST(PreviewFileOfAddress, OnlyARegularFileInsideTheLibraryFolderCounts) {
  PreviewFixture fixture;
  const fs::path library = fixture.folder / "Library" / "c1";
  // Runs before the symlink and the FIFO are made, because picture() also creates the library
  // folder they go into.
  const fs::path inside = fixture.picture("Library/c1/pack/cover.png", Qt::red);
  const fs::path spaced = fixture.picture("Library/c1/Easter Sunday #1.png", Qt::red);
  const fs::path outside = fixture.picture("elsewhere.png", Qt::red);
  fs::create_symlink(outside, library / "link.png");
  ASSERT_EQ(mkfifo((library / "fifo.png").c_str(), 0600), 0);
  struct Case {
    std::string address;
    std::optional<fs::path> want;
  };
  // elsewhere.png is a regular file, so its three spellings (direct, through link.png, and through
  // two steps of ..) are refused for where they lead. The FIFO and the folder itself are refused
  // for their kind.
  const std::vector<Case> cases = {
      {fileAddress(inside), inside},
      {fileAddress(spaced), spaced},
      {fileAddress(outside), std::nullopt},
      {fileAddress(library / "link.png"), std::nullopt},
      {fileAddress(library / ".." / ".." / "elsewhere.png"), std::nullopt},
      {fileAddress(library / "fifo.png"), std::nullopt},
      {fileAddress(library), std::nullopt},
      {"file:///dev/zero", std::nullopt},
      {fileAddress(library / "missing.png"), std::nullopt},
      {"https://library.example/cover.png", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(QovVovividir::fileOfAddress(c.address, library), c.want);
  }
  // An empty library folder must match nothing, rather than act as a prefix of any path.
  EXPECT_FALSE(QovVovividir::fileOfAddress(fileAddress(inside), {})) << "no folder, no file";

  // The scheme counts in any letter case and needs no slashes after it, but it must stand at the
  // very start: "file:" later in an https address does not count.
  for (const std::string yes : {"file:///x.png", "FILE:///x.png", "File:x"}) {
    EXPECT_TRUE(QovVovividir::isFileAddress(yes)) << yes;
  }
  for (const std::string no : {"", "fil", "/files/x.png", "https://host/file:x", "files/x"}) {
    EXPECT_FALSE(QovVovividir::isFileAddress(no)) << no;
  }
}

TEST(PreviewImageView, LoadsOnlyOnceShownAndStandsAPhotographUpright) {
  PreviewFixture fixture;
  // Taken on its side: the left half red, the right half blue, shown turned a quarter
  // clockwise, so that upright the red half is on top.
  const fs::path plain = fixture.folder / "plain.jpg";
  // +append sets the two 300 x 400 halves side by side, making 600 x 400. Error output is merged
  // in, so a warning also breaks the comparison with the empty string.
  ASSERT_EQ(TestSupport::commandOutput(std::string(TESSARY_CONVERT) +
                                       " -size 300x400 xc:red -size 300x400 xc:blue +append "
                                       "-quality 90 '" +
                                       plain.string() + "' 2>&1"),
            "");
  const fs::path photo = fixture.folder / "photo.jpg";
  write(photo, TestSupport::withOrientation(Platform::readWholeFile(plain).value(), 6));

  PreviewImage view(fixture.source(nullptr, fixture.folder.path()));
  view.resize(200, 200);
  view.setPicture(std::nullopt, "", photo);
  fixture.settle();
  EXPECT_TRUE(view.image().isNull()) << "nothing is loaded before the view is shown";
  // The key joins address and file with a bar, here with no address before it, and is set even
  // though nothing has loaded.
  EXPECT_EQ(view.key(), "|" + photo.string());

  view.show();
  fixture.settle();
  const QImage upright = view.image();
  ASSERT_FALSE(upright.isNull());
  // The quarter turn swaps 600 x 400 to 400 x 600; both sides are below 960, so no scaling comes
  // in.
  EXPECT_EQ(upright.size(), QSize(400, 600));
  // Sampled well away from the seam at 300 and compared with margins, since JPEG does not keep
  // colours exact.
  const QColor top = upright.pixelColor(200, 60);
  const QColor bottom = upright.pixelColor(200, 540);
  EXPECT_GT(top.red(), 200);
  EXPECT_LT(top.blue(), 60);
  EXPECT_GT(bottom.blue(), 200);
  EXPECT_LT(bottom.red(), 60);
}

TEST(PreviewImageView, EachNewPictureReplacesTheLastAndABadOneBringsThePlaceholderBack) {
  PreviewFixture fixture;
  const fs::path library = fixture.folder / "Library" / "c1";
  const fs::path red = fixture.picture("Library/c1/red.png", Qt::red);
  const fs::path blue = fixture.picture("blue.png", Qt::blue);
  const fs::path text = fixture.folder / "text.png";
  write(text, "not a picture");
  ASSERT_EQ(mkfifo((library / "fifo.png").c_str(), 0600), 0);

  PreviewImage view(fixture.source(nullptr, library));
  view.resize(200, 120);
  view.show();
  struct Step {
    std::string what;
    std::optional<std::string> address;
    std::optional<fs::path> file;
    QColor want;  // invalid: the placeholder
  };
  // The steps share one view, so their order matters: a failing step after a shown picture proves
  // that the old one is cleared. blue.png lies outside the library folder and still shows when
  // named as a file; the same file given by address is refused, as the folder rule applies to
  // addresses.
  const std::vector<Step> steps = {
      {"a file", std::nullopt, red, Qt::red},
      {"another file", std::nullopt, blue, Qt::blue},
      {"a file that is no picture", std::nullopt, text, {}},
      {"a file address in the library folder", fileAddress(red), std::nullopt, Qt::red},
      {"the endless device", "file:///dev/zero", std::nullopt, {}},
      {"the file before the address", "file:///dev/zero", blue, Qt::blue},
      {"a FIFO named as the file", std::nullopt, library / "fifo.png", {}},
      {"a file address outside the library folder", fileAddress(blue), std::nullopt, {}},
      {"a FIFO named by an address", fileAddress(library / "fifo.png"), std::nullopt, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    view.setPicture(step.address, "", step.file);
    fixture.settle();
    EXPECT_EQ(middle(view.image()), step.want);
  }
}

TEST(PreviewImageView, ThePictureFillsTheBoxAndThePlaceholderShowsTheSymbol) {
  PreviewFixture fixture;
  PreviewImage view(fixture.source(nullptr, fixture.folder.path()));
  view.resize(160, 160);
  const QImage placeholder = ViewTests::savedGrab(view, "Library", "preview placeholder");
  EXPECT_EQ(placeholder.pixelColor(4, 4), QColor(Qt::black));
  int drawn = 0;
  // The middle 24 x 24 pixels of the 160 box, from (160 - 24) / 2 = 68 up to 91.
  for (int y = 68; y < 92; ++y) {
    for (int x = 68; x < 92; ++x) drawn += placeholder.pixelColor(x, y) != QColor(Qt::black);
  }
  EXPECT_GT(drawn, 20) << "the symbol in the middle";

  // A wide picture in a square box is cut at its sides: no black bars above or below it.
  view.setPicture(std::nullopt, "", fixture.picture("wide.png", Qt::red, 64, 36));
  fixture.settle();
  const QImage filled = ViewTests::savedGrab(view, "Library", "preview picture");
  // To fill 160 x 160, the 64 x 36 picture grows to about 284 x 160 and loses some 62 pixels at
  // either side. Fitted inside instead, it would be 160 x 90, and the points at y 3 and 156 would
  // fall on black bars.
  for (const QPoint at : {QPoint(80, 3), QPoint(80, 156), QPoint(3, 80), QPoint(80, 80)}) {
    EXPECT_EQ(filled.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
  }
}

TEST(PreviewImageView, ALoadGivenUpIsDroppedWhenItsDecodingEnds) {
  PreviewFixture fixture;
  const fs::path red = fixture.picture("red.png", Qt::red);
  const fs::path blue = fixture.picture("blue.png", Qt::blue);
  PreviewImage view(fixture.source(nullptr, fixture.folder.path()));
  view.resize(200, 120);
  view.show();

  // The decoding is held while the item changes to one with no picture, which finds no file and
  // so leaves what is shown: the first item's picture must not come to show under it.
  {
    std::promise<void> release;
    // The queue is serial, so a decode handed over later waits behind this gate however fast the
    // fetching is. The shared future keeps the lambda copyable.
    fixture.decoding->async([gate = release.get_future().share()] { gate.wait(); });
    view.setPicture(std::nullopt, "", blue);
    view.setPicture(std::nullopt, "", std::nullopt);
    // Must come before settle, which waits for the decoding queue and would otherwise never
    // return.
    release.set_value();
    fixture.settle();
    EXPECT_TRUE(view.image().isNull());
  }
  // Hidden while its decoding is held: dropped too, and loaded again once shown.
  {
    std::promise<void> release;
    fixture.decoding->async([gate = release.get_future().share()] { gate.wait(); });
    view.setPicture(std::nullopt, "", red);
    view.hide();
    release.set_value();
    fixture.settle();
    EXPECT_TRUE(view.image().isNull());
    // Showing alone starts the load again, with no new setPicture: the view still knows its
    // picture after being hidden.
    view.show();
    fixture.settle();
    EXPECT_EQ(middle(view.image()), QColor(Qt::red));
  }
}

}  // namespace
