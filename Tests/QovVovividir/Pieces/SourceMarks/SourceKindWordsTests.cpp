/*
 * Checks the words shown for each kind of source in the table, and that a kind's symbol name and
 * its mark may differ. The first test compares the four texts with a table and then checks a rule
 * about how the questions are phrased; the second covers slides, whose mark is not built from
 * their symbol.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "QovVovividir/Pieces/SourceMarks/SourceKindWords.h"
#include "QovVovividir/Pieces/SourceMarks/SourceMark.h"

namespace {

using QovVovividir::SourceKindWords;
using QovVovividir::words;
using Kind = Studio::SavedInput::Kind;

TEST(SourceKindWords, OneRowForEachKind) {
  struct Row {
    Kind kind;
    SourceKindWords wanted;
  };
  const Row rows[] = {
      {Kind::camera, {"video", "Camera", "A camera, capture card or phone", "Which camera?"}},
      {Kind::sound,
       {"mic", "Sound", "A microphone or sound desk, no picture",
        "Which microphone or sound desk?"}},
      {Kind::image, {"photo", "Image", "A poster, photo or logo", "Choose an image"}},
      {Kind::file, {"film", "Video", "An MP4 or MOV file on this computer", "Choose a video"}},
      {Kind::pages,
       {"doc.richtext", "Slides", "A PDF, Keynote, PowerPoint or Google Slides, a page at a time",
        "Choose the slides"}},
      {Kind::webPage,
       {"globe", "Web page", "A page you can show and click through", "Which web page?"}},
      {Kind::ndi,
       {"point.3.connected.trianglepath.dotted", "NDI\u00ae source",
        "Presenter slides or a camera on your network", "Which NDI\u00ae source?"}},
      {Kind::appSound,
       {"app.badge", "App sound", "The sound of another app on this computer",
        "Which app's sound?"}},
      {Kind::screen, {"display", "Screen", "One of this computer's displays", "Which screen?"}},
  };
  // Only kinds with a row above are checked, so a new kind needs a new row.
  for (const auto& [kind, wanted] : rows) {
    // The rows share the same check lines, so the kind's raw value is added to each failure to
    // tell them apart.
    SCOPED_TRACE(std::string(Studio::rawValue(kind)));
    const SourceKindWords said = words(kind);
    EXPECT_EQ(said.symbol, wanted.symbol);
    EXPECT_EQ(said.title, wanted.title);
    EXPECT_EQ(said.detail, wanted.detail);
    EXPECT_EQ(said.question, wanted.question);
    // Pictures, videos and slides are chosen from files; every other kind is asked which.
    const bool chosenFromFiles = kind == Kind::image || kind == Kind::file || kind == Kind::pages;
    // Comparing with the flag checks both directions: "Choose an image" must belong to a kind
    // chosen from files, and "Which screen?" must not.
    EXPECT_EQ(said.question.starts_with("Choose "), chosenFromFiles);
    EXPECT_EQ(said.question.starts_with("Which ") && said.question.ends_with("?"),
              !chosenFromFiles);
  }
}

TEST(SourceKindWords, PagesNameTheirSymbolButAreMarkedAsSlides) {
  EXPECT_EQ(words(Kind::pages).symbol, "doc.richtext");
  EXPECT_EQ(QovVovividir::mark(Kind::pages), QovVovividir::SourceMark::slides());
  // Building the mark straight from the symbol's name would be wrong for this kind, whose mark is
  // the cluster of slide programs.
  EXPECT_NE(QovVovividir::mark(Kind::pages),
            QovVovividir::SourceMark(QovVovividir::SymbolMark{"doc.richtext"}));
}

}  // namespace
