// One conversion run through a stand-in for LibreOffice's program: a shell script that records
// how it was started and then behaves as the case asks. What it is given, how each ending is
// worded, and that neither a process of its group nor a working file outlives the run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Files/Url.h"
#include "QovVovividir/Slides/SlideConverter.h"
#include "SlideFiles.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace QovVovividir {
namespace {

using Engine = SlideConverter::Engine;

// Gives the lines without their newlines. A file that cannot be opened gives an empty list, so a
// record the script never wrote shows up as a failed comparison, not as an exception.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A folder with the stand-in's records, a deck it can hand back, and a temporary folder of the
// run's own (with a space in its name) that must be empty after every run.
struct StandIn {
  // The order of these members matters: the two paths are built from `folder`, and `variables`
  // from `temporary`. They are destroyed in reverse, so `variables` goes while the folder still
  // exists.
  TestSupport::TemporaryFolder folder;
  std::filesystem::path temporary = folder / "Temp Folder";
  std::filesystem::path program = folder / "soffice";
  TestSupport::ScopedVariables variables{{{"TMPDIR", temporary.string()}}};

  StandIn() {
    std::filesystem::create_directories(temporary);
    // Three pages, so that a deck handed back can be told from the one-page PDF that a test puts
    // at the target beforehand.
    TestSupport::writeNumberedDeck(folder / "deck.pdf", 3);
  }

  // The script records its group, its arguments and its address-space limit, finds the folder
  // it is to write into and the source's base name, then does `behaviour`.
  void behave(const std::string& behaviour) {
    // The path ends up between single quotes in the script, so it may hold spaces but no
    // apostrophe.
    const std::string records = folder.path().string();
    // The loop keeps the argument after `--outdir` as `out` and overwrites `source` each time
    // round, so `source` ends as the last argument. With `--outdir /w "/s/Easter Sunday.pptx"`,
    // `out` is `/w`, `name` is `Easter Sunday.pptx` and `stem` is `Easter Sunday`. The behaviour
    // comes last because it may use `$out` and `$stem`, and because it may end the script before
    // anything after it is run. Each run overwrites the records of the one before.
    SlideFiles::writeProgram(program,
                             "echo $$ > '" + records + "/group'\n"
                             "printf '%s\\n' \"$@\" > '" + records + "/arguments'\n"
                             "ulimit -v > '" + records + "/limit'\n"
                             "echo \"$TMPDIR\" > '" + records + "/tmpdir'\n"
                             "previous=''\n"
                             "for argument in \"$@\"; do\n"
                             "  [ \"$previous\" = --outdir ] && out=\"$argument\"\n"
                             "  previous=\"$argument\"; source=\"$argument\"\n"
                             "done\n"
                             "name=$(basename \"$source\"); stem=\"${name%.*}\"\n"
                             "mkdir -p \"$out\"\n" +
                                 behaviour);
  }

  // Only builds shell text. `$out` and `$stem` get their values when the script runs, so this text
  // works only inside `behave`. The copy takes the source's base name with `.pdf`, the name under
  // which the conversion looks for its result.
  std::string handBack() const {
    return "cp '" + (folder / "deck.pdf").string() + "' \"$out/$stem.pdf\"\n";
  }

  // Replaces just the choice of the engine and the time limit; the conversion itself is the real
  // `SlideConverter::convert`. The script has to be written with `behave` before `make` is called.
  SlideConverter converter(double timeoutSeconds = 30) const {
    SlideConverter converter;
    // The path is copied into the lambda, so the converter returned holds no pointer to this
    // object.
    converter.engine = [program = program](const std::filesystem::path&) {
      return Engine::libreOffice(program);
    };
    // Only the timeout is set here. The other limits keep their defaults, so what the script
    // records of them is what a caller gets who does not choose any.
    converter.run = [timeoutSeconds](const Engine& engine, const std::filesystem::path& source,
                                     const std::filesystem::path& target,
                                     const Platform::Cancellation& stop) {
      return SlideConverter::convert(engine, source, target, {.timeoutSeconds = timeoutSeconds},
                                     stop);
    };
    return converter;
  }

  // Call this after each run and before the next one: the group is read from the file the script
  // wrote, and the next run overwrites it.
  void expectNothingLeft() const {
    EXPECT_TRUE(SlideFiles::namesIn(temporary).empty()) << "the working folder is removed";
    EXPECT_TRUE(TestSupport::groupEnds(SlideFiles::recordedGroup(folder / "group")));
  }
};

TEST(SlideConverterRun, LibreOfficeGetsItsSevenArgumentsAndItsLimits) {
  StandIn standIn;
  standIn.behave(standIn.handBack());
  std::filesystem::create_directories(standIn.folder / "Sermons");
  std::ofstream(standIn.folder / "Sermons" / "Easter Sunday.pptx") << "slides";
  // The folder is not created here, so `make` has to do it. The target's name also differs from
  // the source's: the script writes `Easter Sunday.pdf`, and the pages must still arrive as
  // `Easter.pdf`.
  const std::filesystem::path pages = standIn.folder / "Pages";

  ASSERT_EQ(SlideFiles::messageOf(standIn.converter().make(standIn.folder / "Sermons" / "Easter Sunday.pptx",
                                               pages / "Easter.pdf")),
            "done");
  EXPECT_EQ(SlideFiles::pageCount(pages / "Easter.pdf"), 3);

  const std::vector<std::string> arguments = linesOf(standIn.folder / "arguments");
  // An assertion that ends the test, as the lines below read up to index 6 and would go past the
  // end of a shorter list.
  ASSERT_EQ(arguments.size(), 7u);
  std::smatch working;
  // Puts a backslash before each character that has a meaning in a regular expression, so the path
  // matches only itself: `/tmp/a.b` becomes `/tmp/a\.b`.
  const std::string folderPattern =
      std::regex_replace(standIn.temporary.string(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
  // The whole argument has to match, so the working folder lies directly in the temporary folder
  // and not deeper.
  ASSERT_TRUE(std::regex_match(arguments[5], working,
                               std::regex(folderPattern + "/qov-slides-[0-9A-F-]{36}")))
      << arguments[5];
  // The profile lies inside the working folder, so it goes when that folder is removed, and the
  // run does not use the profile of the person's own LibreOffice.
  EXPECT_EQ(arguments[0], "-env:UserInstallation=" +
                              Platform::Url::fromFilePath(arguments[5] + "/profile").absoluteString);
  EXPECT_NE(arguments[0].find("Temp%20Folder"), std::string::npos) << "a percent-encoded file URL";
  EXPECT_EQ(arguments[1], "--headless");
  EXPECT_EQ(arguments[2], "--convert-to");
  EXPECT_EQ(arguments[3], "pdf");
  EXPECT_EQ(arguments[4], "--outdir");
  EXPECT_EQ(arguments[6], (standIn.folder / "Sermons" / "Easter Sunday.pptx").string());
  EXPECT_EQ(linesOf(standIn.folder / "tmpdir"), std::vector<std::string>{arguments[5]})
      << "its own temporary files go into the working folder";
  // `ulimit -v` counts in units of 1024 bytes: 4194304 = 4 × 1024 × 1024.
  EXPECT_EQ(linesOf(standIn.folder / "limit"), std::vector<std::string>{"4194304"})
      << "four GiB of address space, in KiB";
  standIn.expectNothingLeft();
}

TEST(SlideConverterRun, EachEndingOfTheProgramIsWordedAndLeavesNothingBehind) {
  const std::string couldNotMake =
      "LibreOffice could not make the pages. Open the file in LibreOffice once, or save it as a "
      "PDF and add that.";
  struct Case {
    // Also the name of the case's own folder, so it must be unique and valid as a file name.
    std::string name;
    std::string behaviour;  // after the stand-in found where to write
    std::string expected;
  };
  StandIn standIn;
  // A failing exit, a signal or running out of time gives the "could not make" sentence. A clean
  // exit without a file of the expected name gives `couldNotRead`, and an empty file of that name
  // gives the sentence about no pages. The three million bytes are far more than a pipe holds: if
  // nobody read them during the run, the script would block and time out instead of reaching its
  // copy. In the last case the script itself exits with 0, but its child keeps the inherited
  // output open, and that counts as a failure too.
  const std::vector<Case> cases = {
      {"hands back a deck", standIn.handBack(), "done"},
      {"says a lot on its error output first",
       "head -c 3000000 /dev/zero | tr '\\0' x >&2\n" + standIn.handBack(), "done"},
      {"fails", "exit 3\n", couldNotMake},
      {"is killed", "kill -9 $$\n", couldNotMake},
      {"makes nothing", "exit 0\n", std::string(SlideConverter::couldNotRead)},
      {"makes a PDF of another name", "cp '" + (standIn.folder / "deck.pdf").string() +
                                          "' \"$out/other.pdf\"\n",
       std::string(SlideConverter::couldNotRead)},
      {"makes an empty PDF", ": > \"$out/$stem.pdf\"\n",
       "LibreOffice did not make any pages. Save the file as a PDF and add that instead."},
      {"hangs with a child", "sleep 600 &\nsleep 600\n", couldNotMake},
      {"leaves a child that holds its output", "(sleep 600) &\nexit 0\n", couldNotMake},
  };
  std::ofstream(standIn.folder / "Sermon.pptx") << "slides";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standIn.behave(c.behaviour);
    const std::filesystem::path pages = standIn.folder / c.name;
    std::filesystem::create_directories(pages);
    // An earlier PDF of one page stands at the target, so the page count below tells whether it
    // was replaced (3) or kept (1).
    TestSupport::writeNumberedDeck(pages / "Sermon.pdf", 1);
    const auto started = std::chrono::steady_clock::now();

    const SlideConverter::Outcome outcome =
        standIn.converter(2.0).make(standIn.folder / "Sermon.pptx", pages / "Sermon.pdf");
    EXPECT_EQ(SlideFiles::messageOf(outcome), c.expected);
    // Well above the two seconds the run is given and far below the 600 the sleeping children
    // would take, so waiting for a child fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(SlideFiles::pageCount(pages / "Sermon.pdf"), outcome ? 3 : 1);
    EXPECT_EQ(SlideFiles::namesIn(pages), std::vector<std::string>{"Sermon.pdf"});
    standIn.expectNothingLeft();
  }
}

TEST(SlideConverterRun, StrangeSourceNamesReachTheProgramAsOneArgumentEach) {
  StandIn standIn;
  standIn.behave(standIn.handBack());
  std::filesystem::create_directories(standIn.folder / "Decks");
  std::ofstream(standIn.folder / "Decks" / "real.pptx") << "slides";
  // The link's own path is expected as the argument, not the path of the file it points to.
  std::filesystem::create_symlink(standIn.folder / "Decks" / "real.pptx",
                                  standIn.folder / "Decks" / "linked.pptx");
  // A leading dash, both kinds of quotes, command substitution, shell separators and bytes that
  // are not UTF-8: each would be changed or split if the name passed through a shell or a text
  // conversion.
  const std::vector<std::string> names = {"-rf.pptx", "with \"quotes\" and 'apostrophes'.pptx",
                                          "$(touch pwned); `id`.pptx", "semi;colon & amp.pptx",
                                          "not utf-8 \xff\xfe.pptx", "linked.pptx"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::filesystem::path source = standIn.folder / "Decks" / name;
    // The link already exists and is left as it is; the other sources are written here.
    if (!std::filesystem::exists(source)) std::ofstream(source) << "slides";
    // The same target for all names, so from the second name on `make` replaces the PDF of the run
    // before.
    const std::filesystem::path target = standIn.folder / "Pages" / "made.pdf";
    EXPECT_EQ(SlideFiles::messageOf(standIn.converter().make(source, target)), "done");
    EXPECT_EQ(linesOf(standIn.folder / "arguments").back(), source.string());
    standIn.expectNothingLeft();
  }
  // Had a shell run the `touch` in the third name, its file could have landed beside the sources
  // or in the test's own working directory, so both are looked at.
  EXPECT_FALSE(std::filesystem::exists(standIn.folder / "Decks" / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(SlideConverterRun, AProgramThatCannotStartPassesOnTheSystemsFailure) {
  TestSupport::TemporaryFolder folder;
  // Temporary files go straight into this folder, so a working folder left behind would appear
  // beside `Pages` in the listing below.
  const TestSupport::ScopedVariables variables({{"TMPDIR", folder.path().string()}});
  std::filesystem::create_directories(folder / "Pages");
  SlideConverter converter;
  // Only the engine is replaced; `run` stays the converter's own, so a real start is tried.
  converter.engine = [](const std::filesystem::path&) {
    return Engine::libreOffice("/nonexistent/soffice");
  };
  const SlideConverter::Outcome missing = converter.make(folder / "Sermon.pptx", folder / "Pages" / "a.pdf");
  // The error may be read only when there is no value, and `std::get` below throws on the wrong
  // alternative, so both are asserted first.
  ASSERT_FALSE(missing);
  ASSERT_TRUE(std::holds_alternative<Platform::Failure>(missing.error()));
  EXPECT_EQ(std::get<Platform::Failure>(missing.error()).code, std::errc::no_such_file_or_directory);
  EXPECT_EQ(SlideFiles::namesIn(folder.path()), std::vector<std::string>{"Pages"});
  EXPECT_TRUE(SlideFiles::namesIn(folder / "Pages").empty());

  // The presentation apps' runner does not exist on this system either.
  converter.engine = [](const std::filesystem::path&) { return Engine::powerPoint(); };
  const SlideConverter::Outcome noRunner = converter.make(folder / "Sermon.pptx", folder / "Pages" / "a.pdf");
  ASSERT_FALSE(noRunner);
  EXPECT_TRUE(std::holds_alternative<Platform::Failure>(noRunner.error()));
  EXPECT_TRUE(SlideFiles::namesIn(folder / "Pages").empty());
}

}  // namespace
}  // namespace QovVovividir
