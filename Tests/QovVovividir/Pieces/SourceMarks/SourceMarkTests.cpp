/*
 * Checks marks as values and as sources of pictures: when two marks are equal, which mark stands
 * for each kind of input, and where a mark's picture is found. Programs are resolved through
 * StandInPrograms, file types through the desktop theme, and own pictures through the resources
 * folder, which one test redirects with an environment variable. middleOf turns a picture into a
 * single colour, so a test can tell which of several candidates was used.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Pieces/SourceMarks/SourceKindWords.h"
#include "QovVovividir/Pieces/SourceMarks/SourceMark.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Pieces/SourceMarks/StandInPrograms.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace {

using QovVovividir::AppMark;
using QovVovividir::BrandMark;
using QovVovividir::ClusterMark;
using QovVovividir::FileMark;
using QovVovividir::SourceMark;
using QovVovividir::SymbolMark;
using Kind = Studio::SavedInput::Kind;
using MarkTests::square;
using MarkTests::write;

// The colour at the middle of a mark's picture drawn 32 square, or nothing without a picture.
std::optional<QColor> middleOf(const SourceMark& mark, const SourceMark::AppAt& appAt) {
  const auto picture = mark.picture(appAt);
  if (!picture) return std::nullopt;
  QImage drawn(32, 32, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  QPainter painter(&drawn);
  picture->paint(painter, QRectF(0, 0, 32, 32));
  // Painting has to be finished before the image is read and handed on.
  painter.end();
  return drawn.pixelColor(16, 16);
}

TEST(SourceMark, EqualWhenCaseAndPayloadAreEqual) {
  const SourceMark one = AppMark{{"a.b", "c.d"}, "AB"};
  struct Case {
    SourceMark other;
    bool equal;
  };
  const Case cases[] = {
      {AppMark{{"a.b", "c.d"}, "AB"}, true},
      {AppMark{{"c.d", "a.b"}, "AB"}, false},
      {AppMark{{"a.b", "c.d"}, "AC"}, false},
      {SymbolMark{"AB"}, false},
      {BrandMark{"AB"}, false},
      {ClusterMark{{one}}, false},
  };
  for (const auto& [other, equal] : cases) EXPECT_EQ(one == other, equal);

  // Types are compared by what they resolve to, not by spelling. A type that is not known still
  // equals itself, as the check with "x/unknown" shows.
  EXPECT_EQ(SourceMark(FileMark{"application/x-pdf"}), SourceMark::pdf()) << "an alias";
  EXPECT_NE(SourceMark(FileMark{"image/png"}), SourceMark::pdf());
  EXPECT_EQ(SourceMark(FileMark{"x/unknown"}), SourceMark(FileMark{"x/unknown"}));
  EXPECT_EQ(SourceMark(ClusterMark{{SymbolMark{"mic"}, SourceMark::pdf()}}),
            SourceMark(ClusterMark{{SymbolMark{"mic"}, FileMark{"application/pdf"}}}));
  EXPECT_NE(SourceMark(ClusterMark{{SymbolMark{"mic"}, SourceMark::pdf()}}),
            SourceMark(ClusterMark{{SourceMark::pdf(), SymbolMark{"mic"}}}))
      << "member by member, in order";
  EXPECT_NE(SourceMark(ClusterMark{{SymbolMark{"mic"}}}), SourceMark(ClusterMark{{}}));
}

TEST(SourceMark, StaticMarks) {
  EXPECT_EQ(SourceMark::powerPoint(), SourceMark(AppMark{{"com.microsoft.Powerpoint"}, "PPT"}));
  EXPECT_EQ(SourceMark::keynote(),
            SourceMark(AppMark{{"com.apple.Keynote", "com.apple.iWork.Keynote"}, "KEY"}));
  EXPECT_EQ(SourceMark::pdf(), SourceMark(FileMark{"application/pdf"}));
  EXPECT_EQ(SourceMark::googleSlides(), SourceMark(BrandMark{"provider-google-slides"}));
  EXPECT_EQ(SourceMark::vistrelApp(), SourceMark(BrandMark{"app-icon-vistrel"}));
  EXPECT_EQ(SourceMark::quilloryApp(), SourceMark(BrandMark{"app-icon-quillory"}));
  EXPECT_EQ(SourceMark::easelryApp(), SourceMark(BrandMark{"app-icon-easelry"}));
  EXPECT_EQ(SourceMark::slides(),
            SourceMark(ClusterMark{{SourceMark::pdf(), SourceMark::keynote(),
                                    SourceMark::powerPoint(), SourceMark::googleSlides()}}));
  // Comparing addresses shows that each call returns the same object, not an equal copy.
  EXPECT_EQ(&SourceMark::slides(), &SourceMark::slides()) << "made once";
}

TEST(SourceMark, KindMarks) {
  const std::pair<Kind, SourceMark> cases[] = {
      {Kind::camera, SymbolMark{"video"}},
      {Kind::sound, SymbolMark{"mic"}},
      {Kind::image, SymbolMark{"photo"}},
      {Kind::file, SymbolMark{"film"}},
      {Kind::pages, SourceMark::slides()},
      {Kind::webPage, SymbolMark{"globe"}},
      {Kind::ndi, SymbolMark{"point.3.connected.trianglepath.dotted"}},
      {Kind::appSound, SymbolMark{"app.badge"}},
      {Kind::screen, SymbolMark{"display"}},
  };
  for (const auto& [kind, wanted] : cases) {
    EXPECT_EQ(QovVovividir::mark(kind), wanted) << QovVovividir::words(kind).symbol;
    // Every symbol a mark names is one the application has a picture for.
    if (const auto* symbol = std::get_if<SymbolMark>(&wanted.value())) {
      EXPECT_TRUE(QovVovividir::Symbols::file(symbol->name)) << symbol->name;
    }
  }
}

TEST(SourceMark, AProgramsIconComesFromTheFirstInstalledIdentifier) {
  // These use the default lookup, so they hold only on a computer without these programs.
  EXPECT_FALSE(SourceMark::keynote().picture()) << "no presentation program exists here";
  EXPECT_FALSE(SourceMark::powerPoint().picture());

  MarkTests::StandInPrograms second;
  second.install("com.apple.iWork.Keynote", "#00ff00");
  EXPECT_EQ(middleOf(SourceMark::keynote(), second.appAt()), QColor(0, 255, 0));
  // Identifiers are tried in the mark's order, each once, and painting the picture asks for
  // nothing more.
  EXPECT_EQ(second.asked(), (std::vector<std::string>{"com.apple.Keynote",
                                                       "com.apple.iWork.Keynote"}));

  MarkTests::StandInPrograms both;
  both.install("com.apple.Keynote", "#0000ff");
  both.install("com.apple.iWork.Keynote", "#00ff00");
  // Both identifiers are installed in different colours; blue shows that the mark's order decides.
  EXPECT_EQ(middleOf(SourceMark::keynote(), both.appAt()), QColor(0, 0, 255)) << "first wins";

  // An entry that names no icon, or an icon that cannot be there, gives no picture.
  const std::string broken[] = {
      "[Desktop Entry]\nName=x\n",
      "[Other]\nIcon=/tmp\n",
      "[Desktop Entry]\nIcon=/no/such/icon.svg\n",
      "[Desktop Entry]\nIcon=../../../etc/passwd\n",
      std::string(100000, 'x'),
  };
  for (const auto& text : broken) {
    // A fresh object for each text gives each entry a new folder, so nothing carries over from the
    // round before.
    MarkTests::StandInPrograms odd;
    odd.installEntry("com.microsoft.Powerpoint", text);
    // The message is cut to 40 characters because one of the texts is 100000 long.
    EXPECT_FALSE(SourceMark::powerPoint().picture(odd.appAt())) << text.substr(0, 40);
  }
}

TEST(SourceMark, PicturesOfFileTypesOwnPicturesAndNoneForSymbolsAndClusters) {
  EXPECT_TRUE(SourceMark::pdf().picture()) << "the desktop theme's document icon";
  EXPECT_FALSE(SourceMark(FileMark{"x-no/such-type"}).picture());
  for (const SourceMark* brand : {&SourceMark::googleSlides(), &SourceMark::vistrelApp(),
                                  &SourceMark::quilloryApp(), &SourceMark::easelryApp()}) {
    EXPECT_TRUE(brand->picture()) << "shipped with the application";
  }
  EXPECT_FALSE(SourceMark(BrandMark{"no-such-picture"}).picture());
  EXPECT_FALSE(SourceMark(SymbolMark{"mic"}).picture());
  // A cluster has no picture of its own, even when some of its members do; its cells are drawn by
  // the icon's painting.
  EXPECT_FALSE(SourceMark::slides().picture());
  // A name with a slash or a parent step must not lead to a resource, even where a file of that
  // kind exists.
  for (const char* outside : {"../Symbols/mic", "Symbols/mic", "..", "", "a\0b"}) {
    EXPECT_FALSE(SourceMark::resource(outside)) << outside;
  }
}

// An own picture is read once and kept; one that is missing or unreadable is looked for again.
TEST(SourceMark, OwnPicturesAreKeptOnceLoadedAndAskedForAgainUntilThen) {
  // Declared before the variable that names it, so the folder is still there for as long as the
  // variable points to it.
  TestSupport::TemporaryFolder resources;
  TestSupport::ScopedVariables variables({{"TESSARY_RESOURCES", resources.path().string()}});
  // Loaded pictures stay in memory beyond a single mark, so these names must not be used by other
  // tests in the same process.
  const SourceMark kept = BrandMark{"test-kept-picture"};
  const SourceMark late = BrandMark{"test-late-picture"};

  write(resources / "test-kept-picture.svg", square("#ff00ff"));
  EXPECT_EQ(middleOf(kept, SourceMark::installedApp), QColor(255, 0, 255));
  // With the file gone, the second magenta can only come from memory.
  std::filesystem::remove(resources / "test-kept-picture.svg");
  EXPECT_EQ(middleOf(kept, SourceMark::installedApp), QColor(255, 0, 255)) << "from memory";

  EXPECT_FALSE(late.picture());
  // The text stops in the middle of an attribute, so the file exists but cannot be parsed. This
  // failure must not be remembered, or the complete picture written next would not be found.
  write(resources / "test-late-picture.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=");
  EXPECT_FALSE(late.picture()) << "unreadable";
  write(resources / "test-late-picture.svg", square("#00ffff"));
  EXPECT_EQ(middleOf(late, SourceMark::installedApp), QColor(0, 255, 255));
}

}  // namespace
