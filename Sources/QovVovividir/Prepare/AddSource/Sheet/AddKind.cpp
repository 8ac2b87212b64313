/*
 * Answers what the wizard asks about a kind from one constant table whose rows are indexed by the
 * enumerator's value, so a lookup by kind is a plain array access. A row either carries its own
 * question or leaves it empty to borrow that of the saved input the kind becomes. Marks and file
 * types are chosen by switches instead, with the input's symbol as the fallback mark. A new kind
 * therefore needs a row at the matching place and, if it becomes no saved input, its own case in
 * `mark`.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"

#include <QMimeDatabase>

#include <array>
#include <cstddef>

#include "QovVovividir/Pieces/SourceMarks/SourceKindWords.h"

namespace QovVovividir {

namespace {

using Input = Studio::SavedInput::Kind;

// One kind's own words; the device and file kinds take their question and symbol from the
// saved input they become, so only the others carry them here.
struct Row {
  std::string_view raw;
  std::string_view title;
  std::string_view detail;
  // Several kinds can share one input, as PowerPoint, Keynote, Google Slides and PDF all become
  // pages, so the kind can't be worked out again from the input alone.
  std::optional<Input> input;
  bool live = false;
  // Empty means the question of `input` is used, so a row without an input must fill this in. The
  // four kinds that become pages fill it in too, since one shared question would not fit them all.
  std::string_view question{};
};

// In the order of the enumeration.
constexpr std::array<Row, 17> table{{
    {"backgrounds", "Vistrel by Brevane", "Still pictures from your Library", {}, false,
     "Choose a background"},
    {"slides", "Quillory by Brevane", "An approved deck, a slide at a time", {}, false,
     "Choose a deck"},
    {"designs", "Easelry by Brevane", "A design your church saved", {}, false, "Choose a design"},
    {"packs", "Tolvaras by Brevane", "A pack's slides, one or all of them", {}, false,
     "Choose a Tolvara"},
    {"camera", "Camera", "A camera, capture card or phone", Input::camera, true},
    {"sound", "Sound", "Mic or sound desk, no picture", Input::sound},
    {"appSound", "App sound", "ProPresenter, Keynote or a music app, no picture", Input::appSound},
    {"image", "Image", "A poster, photo or logo", Input::image},
    {"video", "Video", "An MP4 or MOV file on this computer", Input::file},
    {"powerPoint", "PowerPoint", "A .pptx file, shown as pages", Input::pages, false,
     "Choose a PowerPoint file"},
    {"keynote", "Keynote", "A .key file, shown as pages", Input::pages, false,
     "Choose a Keynote file"},
    {"googleSlides", "Google Slides", "A share link, as pages. No animations or videos",
     Input::pages, false, "Paste the share link"},
    {"pdf", "PDF", "Any PDF, one page at a time", Input::pages, false, "Choose a PDF"},
    {"webPage", "Web page", "A web page you can click through", Input::webPage, true},
    {"ndi", "NDI\u00ae source", "Presenter slides or a camera on your network", Input::ndi, true},
    {"screen", "Screen", "One of this computer's displays", Input::screen, true},
    {"graphics", "Graphics", "Lower third, countdown and message", {}, false, "Which graphic?"},
}};

// `graphics` is the last enumerator, 16, and 16 + 1 matches the 17 rows. A kind inserted before it
// moves it to 17 and stops the build until the table grows. Only the size is compared, so the
// order of the rows has to be kept by hand.
static_assert(static_cast<std::size_t>(AddKind::graphics) + 1 == table.size(),
              "one row for each kind, in order");

const Row& row(AddKind kind) { return table[static_cast<std::size_t>(kind)]; }

QString text(std::string_view words) {
  return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

// Every type the database knows under "image/" or "video/": the open dialog and the drop test
// then accept any picture or video format the system can name, as the platform's generic image
// and movie types would.
QList<QMimeType> typesUnder(const QString& prefix) {
  QList<QMimeType> types;
  for (const QMimeType& type : QMimeDatabase().allMimeTypes())
    if (type.name().startsWith(prefix)) types.append(type);
  return types;
}

// The type the database gives files ending in each extension, in order; an extension it knows
// no type for adds nothing.
QList<QMimeType> typesOfExtensions(std::initializer_list<const char*> extensions) {
  const QMimeDatabase database;
  QList<QMimeType> types;
  for (const char* extension : extensions) {
    // Matching by extension looks at the name alone, so "file.key" need not exist on disk.
    const QMimeType type = database.mimeTypeForFile(QStringLiteral("file.") + extension,
                                                    QMimeDatabase::MatchExtension);
    // For an unknown extension the database answers with its default type,
    // application/octet-stream, which stands for unrecognised content and would not narrow the
    // choice of files.
    if (type.isValid() && !type.isDefault()) types.append(type);
  }
  return types;
}

}  // namespace

const std::vector<AddKind>& AddKinds::all() {
  // Built on the first call and kept for the rest of the program, so callers may hold on to the
  // reference; the language runs the initialiser once even when threads arrive together.
  static const std::vector<AddKind> kinds = [] {
    std::vector<AddKind> made;
    for (std::size_t index = 0; index < table.size(); ++index)
      made.push_back(static_cast<AddKind>(index));
    return made;
  }();
  return kinds;
}

std::string AddKinds::rawValue(AddKind kind) { return std::string(row(kind).raw); }

std::optional<AddKind> AddKinds::fromRaw(std::string_view raw) {
  for (std::size_t index = 0; index < table.size(); ++index)
    if (table[index].raw == raw) return static_cast<AddKind>(index);
  return std::nullopt;
}

AddKindWords AddKinds::words(AddKind kind) {
  return {text(row(kind).title), text(row(kind).detail)};
}

QString AddKinds::question(AddKind kind) {
  const Row& own = row(kind);
  if (!own.question.empty()) return text(own.question);
  // Reached only by rows that have an input: those without one, the library kinds and graphics,
  // bring their own question. The name is qualified because plain `words` would find the member of
  // `AddKinds`.
  return text(QovVovividir::words(*own.input).question);
}

SourceMark AddKinds::mark(AddKind kind) {
  switch (kind) {
    case AddKind::backgrounds:
    case AddKind::packs:
      return SourceMark::vistrelApp();
    case AddKind::slides:
      return SourceMark::quilloryApp();
    case AddKind::designs:
      return SourceMark::easelryApp();
    case AddKind::powerPoint:
      return SourceMark::powerPoint();
    case AddKind::keynote:
      return SourceMark::keynote();
    case AddKind::googleSlides:
      return SourceMark::googleSlides();
    case AddKind::pdf:
      return SourceMark::pdf();
    case AddKind::graphics:
      return SymbolMark{"rectangle.on.rectangle"};
    // Camera, sound, app sound, image, video, web page, NDI and screen land here, and each has an
    // input to take the symbol from. A kind without an input needs a case above, since the
    // optional must hold a value here.
    default:
      return SymbolMark{std::string(QovVovividir::words(*row(kind).input).symbol)};
  }
}

QList<QMimeType> AddKinds::fileTypes(AddKind kind) {
  switch (kind) {
    case AddKind::image:
      return typesUnder(QStringLiteral("image/"));
    case AddKind::video:
      return typesUnder(QStringLiteral("video/"));
    case AddKind::pdf:
      return {QMimeDatabase().mimeTypeForName(QStringLiteral("application/pdf"))};
    case AddKind::powerPoint:
      // LibreOffice converts here, and its own presentations are the ones most made here.
      return typesOfExtensions({"ppt", "pptx", "odp"});
    case AddKind::keynote:
      return typesOfExtensions({"key"});
    default:
      return {};
  }
}

std::optional<Studio::SavedInput::Kind> AddKinds::input(AddKind kind) { return row(kind).input; }

bool AddKinds::hasLivePicture(AddKind kind) { return row(kind).live; }

QString AddKinds::placeholderSymbol(AddKind kind) {
  const auto becomes = row(kind).input;
  return becomes ? text(QovVovividir::words(*becomes).symbol) : QStringLiteral("doc");
}

bool AddKinds::isLibrary(AddKind kind) {
  return kind == AddKind::backgrounds || kind == AddKind::slides || kind == AddKind::designs ||
         kind == AddKind::packs;
}

}  // namespace QovVovividir
