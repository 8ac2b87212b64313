// The real LibreOffice, started without a window, converting decks in every presentation
// format it reads, unreadable files, and decks made to take too much: each ends in pages or in
// one sentence inside the run's limits, and leaves no process and no working file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "QovVovividir/Slides/SlideConverter.h"
#include "SlideFiles.h"
#include "Support/Documents/HostileDecks.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace QovVovividir {
namespace {

using Engine = SlideConverter::Engine;

// LibreOffice as the converter finds it, behind a script that records the process group of
// each run (`exec` keeps the script's process, the group's leader) and its profile argument in
// the test's folder, and a temporary folder of the test's own that must be empty after every
// run.
struct RealLibreOffice {
  TestSupport::TemporaryFolder folder;
  std::filesystem::path temporary = folder / "tmp";
  TestSupport::ScopedVariables variables{{{"TMPDIR", temporary.string()}}};
  std::filesystem::path soffice;
  SlideConverter converter;

  RealLibreOffice() {
    std::filesystem::create_directories(temporary);
    const std::optional<Engine> found = SlideConverter::installed("deck.pptx");
    EXPECT_TRUE(found) << "LibreOffice is installed";
    if (!found) return;
    soffice = std::get<Engine::LibreOffice>(found->value).soffice;
    const std::filesystem::path recorder = folder / "recording-soffice";
    SlideFiles::writeProgram(recorder, "echo $$ >> '" + (folder / "groups").string() + "'\n" +
                                           "echo \"$1\" >> '" + (folder / "profiles").string() +
                                           "'\nexec '" + soffice.string() + "' \"$@\"\n");
    converter.engine = [recorder](const std::filesystem::path&) {
      return Engine::libreOffice(recorder);
    };
  }

  // The committed three-slide deck saved by LibreOffice in another format ("pptx", "ppt",
  // "odp"), in a folder of its own.
  std::filesystem::path deckAs(const std::string& format) {
    const std::filesystem::path out = folder / ("as-" + format);
    const int status = TestSupport::runTool(
        {soffice.string(),
         "-env:UserInstallation=file://" + (folder / ("profile-" + format)).string(), "--headless",
         "--convert-to", format, "--outdir", out.string(), TESSARY_THREE_SLIDES});
    EXPECT_EQ(status, 0) << format;
    return out / ("three-slides." + format);
  }

  void expectNothingLeft() {
    EXPECT_TRUE(SlideFiles::namesIn(temporary).empty()) << "no working folder stays";
    std::ifstream groups(folder / "groups");
    int runs = 0;
    for (pid_t group = 0; groups >> group; ++runs) {
      EXPECT_TRUE(TestSupport::groupEnds(group)) << "a process of run " << runs << " lives on";
    }
    EXPECT_GT(runs, 0);
  }
};

TEST(SlideConverterLibreOffice, EachPresentationFormatGivesItsThreePages) {
  RealLibreOffice office;
  for (const std::string format : {"pptx", "ppt", "odp"}) {
    SCOPED_TRACE(format);
    const std::filesystem::path deck = office.deckAs(format);
    const std::filesystem::path pages = office.folder / "Pages";
    EXPECT_EQ(SlideFiles::messageOf(office.converter.make(deck, pages / (format + ".pdf"))), "done");
    EXPECT_EQ(SlideFiles::pageCount(pages / (format + ".pdf")), 3);
  }
  EXPECT_EQ(SlideFiles::namesIn(office.folder / "Pages"),
            (std::vector<std::string>{"odp.pdf", "ppt.pdf", "pptx.pdf"}));
  office.expectNothingLeft();
}

TEST(SlideConverterLibreOffice, TwoConversionsAtOnceEachUseAFolderAndProfileOfTheirOwn) {
  RealLibreOffice office;
  const std::filesystem::path deck = office.deckAs("pptx");
  // The same base name twice: in one shared folder their PDFs would take each other's place.
  for (const char* copy : {"first", "second"}) {
    std::filesystem::create_directories(office.folder / copy);
    std::filesystem::copy_file(deck, office.folder / copy / "Sunday.pptx");
  }
  SlideConverter::Outcome first;
  SlideConverter::Outcome second;
  std::thread other([&] {
    second = office.converter.make(office.folder / "second" / "Sunday.pptx",
                                   office.folder / "Pages" / "second.pdf");
  });
  first = office.converter.make(office.folder / "first" / "Sunday.pptx",
                                office.folder / "Pages" / "first.pdf");
  other.join();
  EXPECT_EQ(SlideFiles::messageOf(first), "done");
  EXPECT_EQ(SlideFiles::messageOf(second), "done");
  EXPECT_EQ(SlideFiles::pageCount(office.folder / "Pages" / "first.pdf"), 3);
  EXPECT_EQ(SlideFiles::pageCount(office.folder / "Pages" / "second.pdf"), 3);
  std::ifstream profiles(office.folder / "profiles");
  std::string firstProfile;
  std::string secondProfile;
  ASSERT_TRUE(std::getline(profiles, firstProfile) && std::getline(profiles, secondProfile));
  EXPECT_NE(firstProfile, secondProfile);
  office.expectNothingLeft();
}

TEST(SlideConverterLibreOffice, FilesItCannotReadEndInASentence) {
  RealLibreOffice office;
  std::mt19937 random(20261230);
  std::string noise(64 * 1024, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  std::ofstream(office.folder / "noise.pptx", std::ios::binary) << noise;
  std::filesystem::create_directories(office.folder / "a folder.pptx");
  const std::filesystem::path pages = office.folder / "Pages";
  std::filesystem::create_directories(pages);
  TestSupport::writeNumberedDeck(pages / "kept.pdf", 1);

  for (const char* name : {"noise.pptx", "a folder.pptx", "missing.pptx"}) {
    SCOPED_TRACE(name);
    const SlideConverter::Outcome outcome = office.converter.make(office.folder / name, pages / "kept.pdf");
    ASSERT_FALSE(outcome);
    ASSERT_TRUE(std::holds_alternative<SlideConverter::Failure>(outcome.error()))
        << SlideFiles::messageOf(outcome);
    if (std::string(name) == "noise.pptx") {
      EXPECT_EQ(SlideFiles::messageOf(outcome), SlideConverter::couldNotRead);
    }
    EXPECT_EQ(SlideFiles::pageCount(pages / "kept.pdf"), 1);
    EXPECT_EQ(SlideFiles::namesIn(pages), std::vector<std::string>{"kept.pdf"});
  }
  office.expectNothingLeft();
}

TEST(SlideConverterLibreOffice, ADeckTooLargeForTheMemoryLimitEndsInASentence) {
  RealLibreOffice office;
  const std::filesystem::path many = office.folder / "ten thousand.pptx";
  TestSupport::writeManySlidesDeck(office.deckAs("pptx"), many, 10'000 - 3);
  EXPECT_EQ(SlideFiles::messageOf(office.converter.make(many, office.folder / "Pages" / "many.pdf")),
            "LibreOffice could not make the pages. Open the file in LibreOffice once, or save it "
            "as a PDF and add that.");
  EXPECT_FALSE(std::filesystem::exists(office.folder / "Pages" / "many.pdf"));
  office.expectNothingLeft();
}

TEST(SlideConverterLibreOffice, DecksThatInflateConvertInsideTheLimits) {
  RealLibreOffice office;
  const std::filesystem::path bomb = office.folder / "inflating.pptx";
  TestSupport::writeInflatingDeck(office.deckAs("pptx"), bomb, std::uint64_t{1} << 30);
  EXPECT_LT(std::filesystem::file_size(bomb), 4u << 20) << "a small file";
  const std::filesystem::path picture = office.folder / "huge picture.fodp";
  TestSupport::writeHugePictureDeck(picture, 30'000, 30'000);
  EXPECT_LT(std::filesystem::file_size(picture), 1u << 20) << "a small file";

  const std::filesystem::path pages = office.folder / "Pages";
  EXPECT_EQ(SlideFiles::messageOf(office.converter.make(bomb, pages / "inflating.pdf")), "done");
  EXPECT_EQ(SlideFiles::pageCount(pages / "inflating.pdf"), 3);
  EXPECT_EQ(SlideFiles::messageOf(office.converter.make(picture, pages / "picture.pdf")), "done");
  EXPECT_EQ(SlideFiles::pageCount(pages / "picture.pdf"), 1);
  office.expectNothingLeft();
}

}  // namespace
}  // namespace QovVovividir
