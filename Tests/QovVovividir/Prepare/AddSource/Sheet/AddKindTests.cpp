// The seventeen kinds of source the wizard offers: everything it reads of each from one table,
// in declaration order, and a kind read back only from its exact name.
#include <gtest/gtest.h>

#include <QMimeDatabase>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "StreamBase/Coding/CaseTexts.h"
#include "Telemetry/Values/TelemetryEventTexts.h"

namespace {

using QovVovividir::AddKind;
using QovVovividir::AddKinds;
using QovVovividir::SourceMark;
using QovVovividir::SymbolMark;
using Input = Studio::SavedInput::Kind;

// Keeps the order of the list, so comparing the result with a literal QStringList also checks
// which type comes first, as the PowerPoint check below relies on.
QStringList names(const QList<QMimeType>& types) {
  QStringList found;
  for (const QMimeType& type : types) found += type.name();
  return found;
}

// A row's position counts as well as its content: row n is compared with the n-th entry of
// AddKinds::all(). A new kind therefore needs its row at the same place as its declaration, or
// every row after it fails too.
TEST(AddKind, EachKindHasItsWordsQuestionMarkInputAndLook) {
  const struct Row {
    AddKind kind;
    const char* raw;
    const char* title;
    const char* detail;
    const char* question;
    SourceMark mark;
    // Empty for the four library kinds and for graphics. The value does not lead back to one kind:
    // PowerPoint, Keynote, Google Slides and PDF all give Input::pages.
    std::optional<Input> input;
    // True for camera, web page, NDI and screen only. A video file counts as not live although it
    // moves.
    bool live;
    const char* placeholder;
    // Marks the four kinds at the head of the table. Graphics has no input either, yet is not one
    // of them, so a missing input alone does not make a library kind.
    bool library;
  } table[] = {
      {AddKind::backgrounds, "backgrounds", "Vistrel by Brevane", "Still pictures from your Library",
       "Choose a background", SourceMark::vistrelApp(), std::nullopt, false, "doc", true},
      {AddKind::slides, "slides", "Quillory by Brevane", "An approved deck, a slide at a time",
       "Choose a deck", SourceMark::quilloryApp(), std::nullopt, false, "doc", true},
      {AddKind::designs, "designs", "Easelry by Brevane", "A design your church saved",
       "Choose a design", SourceMark::easelryApp(), std::nullopt, false, "doc", true},
      {AddKind::packs, "packs", "Tolvaras by Brevane", "A pack's slides, one or all of them",
       "Choose a Tolvara", SourceMark::vistrelApp(), std::nullopt, false, "doc", true},
      {AddKind::camera, "camera", "Camera", "A camera, capture card or phone", "Which camera?",
       SymbolMark{"video"}, Input::camera, true, "video", false},
      {AddKind::sound, "sound", "Sound", "Mic or sound desk, no picture",
       "Which microphone or sound desk?", SymbolMark{"mic"}, Input::sound, false, "mic", false},
      {AddKind::appSound, "appSound", "App sound",
       "ProPresenter, Keynote or a music app, no picture", "Which app's sound?",
       SymbolMark{"app.badge"}, Input::appSound, false, "app.badge", false},
      {AddKind::image, "image", "Image", "A poster, photo or logo", "Choose an image",
       SymbolMark{"photo"}, Input::image, false, "photo", false},
      {AddKind::video, "video", "Video", "An MP4 or MOV file on this computer", "Choose a video",
       SymbolMark{"film"}, Input::file, false, "film", false},
      {AddKind::powerPoint, "powerPoint", "PowerPoint", "A .pptx file, shown as pages",
       "Choose a PowerPoint file", SourceMark::powerPoint(), Input::pages, false, "doc.richtext",
       false},
      {AddKind::keynote, "keynote", "Keynote", "A .key file, shown as pages",
       "Choose a Keynote file", SourceMark::keynote(), Input::pages, false, "doc.richtext", false},
      {AddKind::googleSlides, "googleSlides", "Google Slides",
       "A share link, as pages. No animations or videos", "Paste the share link",
       SourceMark::googleSlides(), Input::pages, false, "doc.richtext", false},
      {AddKind::pdf, "pdf", "PDF", "Any PDF, one page at a time", "Choose a PDF", SourceMark::pdf(),
       Input::pages, false, "doc.richtext", false},
      {AddKind::webPage, "webPage", "Web page", "A web page you can click through",
       "Which web page?", SymbolMark{"globe"}, Input::webPage, true, "globe", false},
      {AddKind::ndi, "ndi", "NDI\u00ae source", "Presenter slides or a camera on your network",
       "Which NDI\u00ae source?", SymbolMark{"point.3.connected.trianglepath.dotted"}, Input::ndi,
       true, "point.3.connected.trianglepath.dotted", false},
      {AddKind::screen, "screen", "Screen", "One of this computer's displays", "Which screen?",
       SymbolMark{"display"}, Input::screen, true, "display", false},
      {AddKind::graphics, "graphics", "Graphics", "Lower third, countdown and message",
       "Which graphic?", SymbolMark{"rectangle.on.rectangle"}, std::nullopt, false, "doc", false},
  };
  // Has to stop the test on a mismatch, because the loop indexes all() with the table's positions
  // and would read past its end if it were the shorter one.
  ASSERT_EQ(std::size(table), AddKinds::all().size());
  for (std::size_t index = 0; index < std::size(table); ++index) {
    const Row& row = table[index];
    // Adds the kind's raw name to each failure below, which would otherwise show only values from
    // somewhere in the loop.
    SCOPED_TRACE(row.raw);
    EXPECT_EQ(AddKinds::all()[index], row.kind) << "declaration order";
    EXPECT_EQ(AddKinds::rawValue(row.kind), row.raw);
    // Together with the line above this is a round trip: kind to text and the same text back to
    // the kind.
    EXPECT_EQ(AddKinds::fromRaw(row.raw), row.kind);
    // The table holds UTF-8 bytes, and the NDI row has a registered sign outside ASCII, so the
    // texts are decoded explicitly before comparing.
    EXPECT_EQ(AddKinds::words(row.kind).title, QString::fromUtf8(row.title));
    EXPECT_EQ(AddKinds::words(row.kind).detail, QString::fromUtf8(row.detail));
    EXPECT_EQ(AddKinds::question(row.kind), QString::fromUtf8(row.question));
    EXPECT_EQ(AddKinds::mark(row.kind), row.mark);
    EXPECT_EQ(AddKinds::input(row.kind), row.input);
    EXPECT_EQ(AddKinds::hasLivePicture(row.kind), row.live);
    EXPECT_EQ(AddKinds::isLibrary(row.kind), row.library);
    EXPECT_EQ(AddKinds::placeholderSymbol(row.kind), row.placeholder);
    // The usage events name the kinds the same way.
    using Reported = Telemetry::TelemetryEvent::SourceKind;
    const auto reported = StreamBase::caseTexts<Reported>.value(row.raw);
    // The optional is dereferenced on the next line, so a name the events don't know must end the
    // test here; the rows after it are then not checked.
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(StreamBase::caseTexts<Reported>.text(*reported), row.raw);
  }
}

// Each text is a near miss of a real name: wrong case, a trailing space or line break, another
// spelling of googleSlides, or nothing at all. "Camera" and "Graphics" are also the titles on the
// cards, so a title must not pass for a raw name.
TEST(AddKind, OnlyAKindsExactNameGivesTheKind) {
  for (std::string_view text : {"", "Camera", "camera ", "CAMERA", "google_slides", "Graphics",
                                "ndi\n", "kind"}) {
    EXPECT_EQ(AddKinds::fromRaw(text), std::nullopt) << '"' << text << '"';
  }
  // 10,240 characters starting with the same letter as "camera": length alone must neither match
  // nor fail in another way than giving no kind.
  EXPECT_EQ(AddKinds::fromRaw(std::string(10 * 1024, 'c')), std::nullopt);
}

// Pictures and videos are checked as open sets: the named types must be there, and whatever else
// is listed only has to share the prefix. PDF and PowerPoint are compared as exact lists, so an
// added type or a changed order fails.
TEST(AddKind, FileKindsAcceptTheirTypesAndTheOthersNone) {
  const QStringList pictures = names(AddKinds::fileTypes(AddKind::image));
  for (const char* type : {"image/png", "image/jpeg", "image/gif", "image/heif", "image/webp"})
    EXPECT_TRUE(pictures.contains(QString::fromLatin1(type))) << type;
  // all_of is also true for an empty list; the contains checks above are what rule that out.
  EXPECT_TRUE(std::all_of(pictures.begin(), pictures.end(),
                          [](const QString& name) { return name.startsWith("image/"); }));

  const QStringList videos = names(AddKinds::fileTypes(AddKind::video));
  for (const char* type : {"video/mp4", "video/quicktime"})
    EXPECT_TRUE(videos.contains(QString::fromLatin1(type))) << type;
  EXPECT_TRUE(std::all_of(videos.begin(), videos.end(),
                          [](const QString& name) { return name.startsWith("video/"); }));

  EXPECT_EQ(names(AddKinds::fileTypes(AddKind::pdf)), QStringList{"application/pdf"});
  EXPECT_EQ(names(AddKinds::fileTypes(AddKind::powerPoint)),
            (QStringList{"application/vnd.ms-powerpoint",
                         "application/vnd.openxmlformats-officedocument.presentationml."
                         "presentation",
                         "application/vnd.oasis.opendocument.presentation"}))
      << "the ppt type before the pptx type, and LibreOffice's own last";
  // "key" is also the extension of PGP keys: the database's stronger match is Keynote's.
  const QList<QMimeType> keynote = AddKinds::fileTypes(AddKind::keynote);
  // Guards the two front() calls below, which are undefined on an empty list.
  ASSERT_EQ(keynote.size(), 1);
  // Only a part of the type's name is required, while the glob pattern below must match exactly.
  EXPECT_TRUE(keynote.front().name().contains("keynote")) << keynote.front().name().toStdString();
  EXPECT_TRUE(keynote.front().globPatterns().contains("*.key"));

  // Skips the five file kinds checked above and asks the other twelve for nothing. Google Slides
  // is among the twelve: it gives pages as a PDF does, but comes from a link.
  for (AddKind kind : AddKinds::all()) {
    if (kind == AddKind::image || kind == AddKind::video || kind == AddKind::pdf ||
        kind == AddKind::powerPoint || kind == AddKind::keynote)
      continue;
    EXPECT_TRUE(AddKinds::fileTypes(kind).isEmpty()) << AddKinds::rawValue(kind);
  }
}

}  // namespace
