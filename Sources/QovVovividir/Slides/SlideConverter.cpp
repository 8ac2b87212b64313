/*
 * Makes a PDF from a presentation by choosing an engine, running it into a working file, checking
 * the result and renaming it into place. The engine lookup and the run are replaceable function
 * members, so make() holds the order of steps while they decide which program does the work. The
 * destination is touched only by the final rename, after the pages were checked.
 */
#include "QovVovividir/Slides/SlideConverter.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <type_traits>

#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Pdf/PdfDocument.h"
#include "Platform/Process/ProgramOnPath.h"
#include "Platform/Random/Uuid.h"
#include "StreamBase/DurableWrite.h"

namespace QovVovividir {

namespace {

// Compares without regard to case, so "Deck.KEY" counts too. It looks at the name only, not at the
// contents.
bool isKeynoteFile(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".key";
}

tl::unexpected<SlideConverter::Problem> failedWith(std::string message) {
  return tl::unexpected<SlideConverter::Problem>(SlideConverter::Failure{std::move(message)});
}

// The working file holds a PDF with at least one page.
bool hasPages(const std::filesystem::path& file) {
  const Platform::Expected<std::string> bytes = Platform::PosixFileSystem::shared().readWholeFile(
      file, Platform::PdfDocument::largestFile);
  if (!bytes) return false;
  const auto document = Platform::PdfDocument::fromData(*bytes);
  return document && (*document)->pageCount() >= 1;
}

}  // namespace

std::string SlideConverter::Engine::appName() const {
  return std::visit(
      [](const auto& app) -> std::string {
        using App = std::decay_t<decltype(app)>;
        // PowerPoint is what remains after the two tests, so an engine added to the variant would
        // be given its name until it has a test of its own.
        if constexpr (std::is_same_v<App, Keynote>) return "Keynote";
        if constexpr (std::is_same_v<App, LibreOffice>) return "LibreOffice";
        return "Microsoft PowerPoint";
      },
      value);
}

// A soffice on the path wins over the fixed place, which is taken only if this user may execute
// it.
std::optional<SlideConverter::Engine> SlideConverter::installed(const std::filesystem::path& file) {
  if (isKeynoteFile(file)) return std::nullopt;
  if (const auto onPath = Platform::programOnPath("soffice")) return Engine::libreOffice(*onPath);
  const std::filesystem::path fixed(libreOfficeProgram);
  if (::access(fixed.c_str(), X_OK) == 0) return Engine::libreOffice(fixed);
  return std::nullopt;
}

SlideConverter::Failure SlideConverter::failure(std::string_view app, std::string_view said) {
  const std::string name(app);
  // This code in the program's words selects the permission sentence and sets isNotAllowed; any
  // other text, even none, gives the general sentence.
  if (said.find("-1743") != std::string_view::npos) {
    return {"Tessary is not allowed to control " + name +
                ". Allow it in the system settings, then try again.",
            true};
  }
  return {name + " could not make the pages. Open the file in " + name +
              " once, or save it as a PDF and add that.",
          false};
}

SlideConverter::Outcome SlideConverter::make(const std::filesystem::path& source,
                                             const std::filesystem::path& destination,
                                             const Platform::Cancellation& stop) const {
  const std::optional<Engine> chosen = engine(source);
  if (!chosen) return failedWith(std::string(isKeynoteFile(source) ? needsKeynote : needsAnApp));

  Platform::FileSystem& files = Platform::PosixFileSystem::shared();
  // A bare name such as "deck.pdf" has an empty parent, so the current folder stands in for it.
  const std::filesystem::path folder =
      destination.has_parent_path() ? destination.parent_path() : std::filesystem::path(".");
  if (auto made = files.createFolders(folder); !made) {
    return tl::unexpected<Problem>(made.error());
  }
  // The working file sits in the destination's own folder, so the rename stays within one file
  // system; the fresh UUID keeps makes running at once from sharing a name.
  const std::filesystem::path working = folder / ("making-" + Platform::newUuidText() + ".pdf");

  // Every way out of these steps comes back here, so the working file is removed once for all of
  // them. After a successful rename it is already gone, and the result of that removal is ignored.
  const Outcome outcome = [&]() -> Outcome {
    if (Outcome ran = run(*chosen, source, working, stop); !ran) return ran;
    // A run that reports success is not enough: a file that is missing, unreadable as a PDF or
    // without pages ends here, before the earlier destination is replaced.
    if (!hasPages(working)) {
      return failedWith(chosen->appName() +
                        " did not make any pages. Save the file as a PDF and add that instead.");
    }
    // Renamed over the earlier file, never after removing it: a failed rename leaves it whole.
    if (auto moved = files.rename(working, destination); !moved) {
      return tl::unexpected<Problem>(moved.error());
    }
    StreamBase::DurableWrite::flushFolder(folder, files);
    return {};
  }();
  (void)files.remove(working);
  return outcome;
}

}  // namespace QovVovividir
