// Making a presentation's PDF with the engine and the run given by the test: which sentence
// each failure gives, and that an earlier PDF survives every one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "QovVovividir/Slides/PresentationScripts.h"
#include "QovVovividir/Slides/SlideConverter.h"
#include "SlideFiles.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace QovVovividir {
namespace {

using Engine = SlideConverter::Engine;

// `app` has to be the name that `appName()` gives, so "Microsoft PowerPoint" and not "PowerPoint".
std::string didNotMakePages(const std::string& app) {
  return app + " did not make any pages. Save the file as a PDF and add that instead.";
}

// Each case puts an earlier PDF at the target, lets a scripted run leave something in the working
// file, and then checks the sentence, the target's bytes and the folder's contents. The target may
// change only in the case that ends with "done".
TEST(SlideConverter, MakeGivesEachFailureItsSentenceAndKeepsTheEarlierPdf) {
  TestSupport::TemporaryFolder folder;
  TestSupport::writeNumberedDeck(folder / "earlier.pdf", 1);
  TestSupport::writeNumberedDeck(folder / "three.pdf", 3);
  // Kept as bytes, so that a PDF rewritten with the same pages would still count as changed.
  const std::string earlier = SlideFiles::bytesOf(folder / "earlier.pdf");
  const std::string three = SlideFiles::bytesOf(folder / "three.pdf");
  const Platform::Failure startFailure{std::make_error_code(std::errc::permission_denied),
                                       "Could not start soffice."};
  // Built by the function that words failures, so this test checks only that `make` passes the
  // failure on unchanged. The wording has a test of its own below.
  const SlideConverter::Failure notAllowed = SlideConverter::failure("Keynote", "error -1743");

  // What the scripted run has written to its target when it returns. This is separate from
  // `fails`, so a run can report success and still leave nothing usable.
  enum class Leaves { nothing, emptyFile, pagelessPdf, garbage, deck };
  struct Case {
    std::string name;
    std::string source;
    // Without a value no app was found for the file, and the run must not be called.
    std::optional<Engine> engine;
    Leaves leaves = Leaves::deck;
    // Without a value the run reports success, and `make` has to judge by the file alone.
    std::optional<SlideConverter::Problem> fails = std::nullopt;
    std::string expected;
  };
  const Engine libreOffice = Engine::libreOffice("/usr/bin/soffice");
  // In the first four cases there is no engine, so their `Leaves::deck` is never used; the
  // extension alone picks the sentence, with `.KEY` and `.kEy` treated alike. In the cases from
  // "nothing made" to "no PDF at all" the run reports success, and the sentence names the app of
  // the engine that ran.
  const std::vector<Case> cases = {
      {"no app for Keynote", "Sermon.KEY", std::nullopt, Leaves::deck, std::nullopt,
       std::string(SlideConverter::needsKeynote)},
      {"no app for Keynote, any case", "Sermon.kEy", std::nullopt, Leaves::deck, std::nullopt,
       std::string(SlideConverter::needsKeynote)},
      {"no app for PowerPoint", "Sermon.pptx", std::nullopt, Leaves::deck, std::nullopt,
       std::string(SlideConverter::needsAnApp)},
      {"no app for a file without extension", "Sermon", std::nullopt, Leaves::deck, std::nullopt,
       std::string(SlideConverter::needsAnApp)},
      {"not allowed to control the app", "Sermon.key", Engine::keynote("com.apple.Keynote"),
       Leaves::nothing, notAllowed, notAllowed.message},
      {"the program cannot start", "Sermon.pptx", libreOffice, Leaves::nothing, startFailure,
       "system: Could not start soffice."},
      {"nothing made", "Sermon.pptx", libreOffice, Leaves::nothing, std::nullopt,
       didNotMakePages("LibreOffice")},
      {"an empty file", "Sermon.pptx", Engine::powerPoint(), Leaves::emptyFile, std::nullopt,
       didNotMakePages("Microsoft PowerPoint")},
      {"a PDF without pages", "Sermon.key", Engine::keynote("com.apple.iWork.Keynote"),
       Leaves::pagelessPdf, std::nullopt, didNotMakePages("Keynote")},
      {"no PDF at all", "Sermon.ppt", libreOffice, Leaves::garbage, std::nullopt,
       didNotMakePages("LibreOffice")},
      {"a deck", "Sermon.pptx", libreOffice, Leaves::deck, std::nullopt, "done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path pages = folder / c.name;
    std::filesystem::create_directories(pages);
    std::ofstream(pages / "Sermon.pdf", std::ios::binary) << earlier;
    std::vector<std::filesystem::path> working;

    SlideConverter converter;
    // The lambdas hold references to the case, the folder and `working`, which is fine because the
    // converter does not outlive this turn of the loop.
    converter.engine = [&](const std::filesystem::path& file) {
      EXPECT_EQ(file, folder / c.source);
      return c.engine;
    };
    converter.run = [&](const Engine& engine, const std::filesystem::path& source,
                        const std::filesystem::path& target,
                        const Platform::Cancellation&) -> SlideConverter::Outcome {
      EXPECT_EQ(engine, c.engine);
      EXPECT_EQ(source, folder / c.source);
      // Remembers the path the run was given, which is not the final target; its place and name
      // are checked after the making.
      working.push_back(target);
      switch (c.leaves) {
        case Leaves::nothing: break;
        // The braces are needed: `std::ofstream(target);` would declare a new variable named
        // `target` and create no file.
        case Leaves::emptyFile: std::ofstream{target}; break;
        // Has a catalog and a page tree with `/Count 0`, so it looks like a PDF inside and still
        // offers no page to show.
        case Leaves::pagelessPdf:
          std::ofstream(target) << "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                                   "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
                                   "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
          break;
        // Begins with a PDF's header, so a look at the first bytes alone would take it for a deck.
        case Leaves::garbage: std::ofstream(target) << "%PDF-1.7 not really"; break;
        case Leaves::deck: std::ofstream(target, std::ios::binary) << three; break;
      }
      if (c.fails) return tl::unexpected(*c.fails);
      return {};
    };

    const SlideConverter::Outcome outcome = converter.make(folder / c.source, pages / "Sermon.pdf");
    EXPECT_EQ(SlideFiles::messageOf(outcome), c.expected);
    if (!outcome) {
      // A failure of the system is the other alternative and gives a null pointer here, so the
      // flag is checked only where there is one.
      if (const auto* failure = std::get_if<SlideConverter::Failure>(&outcome.error())) {
        EXPECT_EQ(failure->isNotAllowed, c.name == "not allowed to control the app");
      }
    }
    // Exactly the bytes the run wrote on success, and exactly the earlier ones after any failure.
    EXPECT_EQ(SlideFiles::bytesOf(pages / "Sermon.pdf"), outcome ? three : earlier);
    EXPECT_EQ(SlideFiles::namesIn(pages), std::vector<std::string>{"Sermon.pdf"})
        << "the working file never stays";
    // One run when there is an engine and none without: a failed run is not tried again.
    EXPECT_EQ(working.size(), c.engine ? 1u : 0u);
    for (const std::filesystem::path& file : working) {
      // Beside the target the working file is on the same file system, where a rename can put it
      // in the earlier PDF's place in one step.
      EXPECT_EQ(file.parent_path(), pages);
      EXPECT_TRUE(file.filename().string().starts_with("making-")) << file;
      EXPECT_EQ(file.extension(), ".pdf");
    }
  }
}

TEST(SlideConverter, TheDestinationsFolderIsMadeFirstOrItsFailureEndsTheMaking) {
  TestSupport::TemporaryFolder folder;
  TestSupport::writeNumberedDeck(folder / "three.pdf", 3);
  int runs = 0;
  SlideConverter converter;
  converter.engine = [](const std::filesystem::path&) {
    return Engine::libreOffice("/usr/bin/soffice");
  };
  converter.run = [&](const Engine&, const std::filesystem::path&,
                      const std::filesystem::path& target,
                      const Platform::Cancellation&) -> SlideConverter::Outcome {
    ++runs;
    // Checked inside the run, because the folder has to exist by the time the program writes into
    // it and not only at the end.
    EXPECT_TRUE(std::filesystem::is_directory(target.parent_path()));
    std::filesystem::copy_file(folder / "three.pdf", target);
    return {};
  };
  // None of these three levels exists yet, so making only the last one would fail.
  const std::filesystem::path deep = folder / "Application Support" / "Tessary" / "Pages";
  ASSERT_TRUE(converter.make(folder / "Sermon.pptx", deep / "Sermon.pdf"));
  EXPECT_EQ(SlideFiles::pageCount(deep / "Sermon.pdf"), 3);

  // A plain file stands where a folder is needed, so the folders below it cannot be made.
  std::ofstream(folder / "blocker") << "a file";
  const SlideConverter::Outcome blocked =
      converter.make(folder / "Sermon.pptx", folder / "blocker" / "Pages" / "Sermon.pdf");
  ASSERT_FALSE(blocked);
  EXPECT_TRUE(std::holds_alternative<Platform::Failure>(blocked.error()));
  // Still the one run from the first making: the second ended before its run was called.
  EXPECT_EQ(runs, 1);
}

TEST(SlideConverter, OnlyLibreOfficeIsFoundAndNeverForKeynoteFiles) {
  TestSupport::TemporaryFolder folder;
  std::filesystem::create_directories(folder / "bin");
  // The script is never run; it only has to be found and be executable.
  SlideFiles::writeProgram(folder / "bin" / "soffice", "exit 0\n");
  std::filesystem::create_directories(folder / "empty");
  {
    // Only this folder is on the search path, so a LibreOffice installed on the machine cannot be
    // found through it. The block ends this setting before the next one is made.
    const TestSupport::ScopedVariables path({{"PATH", (folder / "bin").string()}});
    EXPECT_EQ(SlideConverter::installed("Sermon.pptx"), Engine::libreOffice(folder / "bin" / "soffice"));
    EXPECT_EQ(SlideConverter::installed("Sermon.ppt"), Engine::libreOffice(folder / "bin" / "soffice"));
    // LibreOffice can be found here, so an empty result shows that the extension rules it out, in
    // any mix of cases and also behind a path with a space.
    for (const char* keynote : {"Sermon.key", "Sermon.KEY", "Sermon.Key", "/a b/c.kEY"}) {
      EXPECT_EQ(SlideConverter::installed(keynote), std::nullopt) << keynote;
    }
  }
  const TestSupport::ScopedVariables path({{"PATH", (folder / "empty").string()}});
  const std::filesystem::path fixed(SlideConverter::libreOfficeProgram);
  // With nothing on the search path, the program's fixed place is what remains. Whether it exists
  // depends on the machine running the test, so the expected result is worked out from that.
  const bool fixedInstalled = ::access(fixed.c_str(), X_OK) == 0;
  EXPECT_EQ(SlideConverter::installed("Sermon.pptx"),
            fixedInstalled ? std::optional(Engine::libreOffice(fixed)) : std::nullopt);
}

TEST(SlideConverter, EnginesNameTheirAppsAndCompareByWhatTheyCarry) {
  EXPECT_EQ(Engine::keynote("com.apple.Keynote").appName(), "Keynote");
  EXPECT_EQ(Engine::libreOffice("/usr/bin/soffice").appName(), "LibreOffice");
  EXPECT_EQ(Engine::powerPoint().appName(), "Microsoft PowerPoint");
  EXPECT_EQ(Engine::keynote("com.apple.Keynote"), Engine::keynote("com.apple.Keynote"));
  // Two identifiers of an app with the same name: engines that share an `appName()` can still
  // differ.
  EXPECT_NE(Engine::keynote("com.apple.Keynote"), Engine::keynote("com.apple.iWork.Keynote"));
  EXPECT_EQ(Engine::libreOffice("/usr/bin/soffice"), Engine::libreOffice("/usr/bin/soffice"));
  EXPECT_NE(Engine::libreOffice("/usr/bin/soffice"), Engine::libreOffice("/opt/soffice"));
  EXPECT_EQ(Engine::powerPoint(), Engine::powerPoint());
  EXPECT_NE(Engine::powerPoint(), Engine::libreOffice("/usr/bin/soffice"));
}

TEST(SlideConverter, AFailedRunIsWordedByWhatTheProgramSaid) {
  struct Case {
    std::string app;
    std::string said;
    SlideConverter::Failure expected;
  };
  // The number -1743 anywhere in the text is enough, with or without words around it, and sets the
  // flag. Another number such as -1728, or no text at all, gives the general sentence with the
  // flag off.
  const std::vector<Case> cases = {
      {"Keynote", "execution error: Not authorized to send Apple events to Keynote. (-1743)",
       {"Tessary is not allowed to control Keynote. Allow it in the system settings, then try "
        "again.",
        true}},
      {"Microsoft PowerPoint", "-1743",
       {"Tessary is not allowed to control Microsoft PowerPoint. Allow it in the system "
        "settings, then try again.",
        true}},
      {"LibreOffice", "",
       {"LibreOffice could not make the pages. Open the file in LibreOffice once, or save it as a "
        "PDF and add that.",
        false}},
      {"Keynote", "error -1728",
       {"Keynote could not make the pages. Open the file in Keynote once, or save it as a PDF and "
        "add that.",
        false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlideConverter::failure(c.app, c.said), c.expected) << c.said;
  }
}

TEST(SlideConverter, ThePresentationAppsScriptsAreExactText) {
  // The paths come in through `argv` and are not written into the script, so a quote in a file
  // name cannot change it. Only the app's identifier becomes part of the text.
  EXPECT_EQ(PresentationScripts::script(Engine::keynote("com.apple.iWork.Keynote")),
            "on run argv\n"
            "    set sourceFile to POSIX file (item 1 of argv)\n"
            "    set targetFile to POSIX file (item 2 of argv)\n"
            "tell application id \"com.apple.iWork.Keynote\"\n"
            "    set theDocument to open sourceFile\n"
            "    export theDocument to targetFile as PDF\n"
            "    close theDocument saving no\n"
            "end tell\n"
            "end run");
  // Here the document is fetched as the active presentation after opening, while the Keynote
  // script takes it from `open` directly. The app is addressed by name, as this engine carries no
  // identifier.
  EXPECT_EQ(PresentationScripts::script(Engine::powerPoint()),
            "on run argv\n"
            "    set sourceFile to POSIX file (item 1 of argv)\n"
            "    set targetFile to POSIX file (item 2 of argv)\n"
            "tell application \"Microsoft PowerPoint\"\n"
            "    open sourceFile\n"
            "    set theDocument to active presentation\n"
            "    save theDocument in targetFile as save as PDF\n"
            "    close theDocument saving no\n"
            "end tell\n"
            "end run");
  // The order is fixed by the scripts: the first path after the script text is item 1 of `argv`,
  // the source, and the second is item 2, the target.
  EXPECT_EQ(PresentationScripts::arguments("the script", "/a/Sermon.key", "/b/making-1.pdf"),
            (std::vector<std::string>{"-e", "the script", "/a/Sermon.key", "/b/making-1.pdf"}));
}

}  // namespace
}  // namespace QovVovividir
