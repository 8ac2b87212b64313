#include "Platform/Pdf/ConfinedPdf.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Files/ReadFile.h"
#include "Platform/Process/PrivateLibraryFolder.h"
#include "Platform/Process/ProcessFolders.h"
#include "Platform/Process/ProcessRun.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/HostileFileBounds.h"
#include "Support/OwnProcess.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::ConfinedPdf;
using Platform::PdfDocument;
namespace PdfPageProgram = Platform::PdfPageProgram;
namespace fs = std::filesystem;

// White pages with a black band across their top 100 points.
TEST(ConfinedPdf, PagesAreDrawnByTheHelperAsTheyAreInProcess) {
  const std::string pdf = TestSupport::handWrittenPdf(1920, 1080, 0);
  const auto confined = ConfinedPdf::fromData(pdf);
  ASSERT_TRUE(confined);
  EXPECT_EQ((*confined)->pageCount(), 1);
  EXPECT_EQ((*confined)->pageSize(0)->width, 1920);

  const auto screen = (*confined)->screenPicture(0, 480, 270);
  ASSERT_TRUE(screen) << screen.error().sentence;
  EXPECT_EQ(*screen, *(*PdfDocument::fromData(pdf))->screenPicture(0, 480, 270));

  const auto page = (*confined)->pageOnWhite(0, 192, 108);
  ASSERT_TRUE(page) << page.error().sentence;
  ASSERT_EQ((*page)->width(), 192);
  ASSERT_EQ((*page)->height(), 108);
  EXPECT_EQ((*page)->pixel(96, 2), (Platform::Pixel{0, 0, 0, 255}));
  EXPECT_EQ((*page)->pixel(96, 100), (Platform::Pixel{255, 255, 255, 255}));

  // Outside the document nothing is drawn, and no helper is started for it.
  EXPECT_FALSE((*confined)->pageOnWhite(1, 192, 108));
  EXPECT_FALSE((*confined)->screenPicture(-1, 480, 270));
}

// The copies are counted in a temporary folder of the test's own: tests running beside it make
// copies of their own in the shared one.
TEST(ConfinedPdf, ItsPrivateCopyGoesWithIt) {
  const TestSupport::TemporaryFolder copies;
  const TestSupport::ScopedVariables temporary({{"TMPDIR", copies.path().string()}});
  const auto count = [&copies] {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(copies.path())) {
      found += entry.path().filename().string().rfind("tessary-pdf-", 0) == 0;
    }
    return found;
  };
  {
    const auto confined = ConfinedPdf::fromData(TestSupport::handWrittenPdf(100, 100, 0));
    ASSERT_TRUE(confined);
    EXPECT_EQ(count(), 1);
  }
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(ConfinedPdf::fromData("Welcome to church").error(), PdfDocument::Problem::unreadable);
}

// A process of its own (forked from this one) that opens a document, so that its private copy
// is made, and then waits until it is killed: at the latest when this ends.
class ProcessWithACopy {
 public:
  explicit ProcessWithACopy(const std::string& pdf) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[0]);
      const auto confined = ConfinedPdf::fromData(pdf);
      const char opened = confined ? 1 : 0;
      if (::write(ends[1], &opened, 1) != 1) _exit(1);
      while (true) ::pause();
    }
    ::close(ends[1]);
    char opened = 0;
    if (pid_ > 0 && (::read(ends[0], &opened, 1) != 1 || opened != 1)) kill();
    ::close(ends[0]);
  }
  ~ProcessWithACopy() { kill(); }
  ProcessWithACopy(const ProcessWithACopy&) = delete;
  ProcessWithACopy& operator=(const ProcessWithACopy&) = delete;

  // Its id once its copy is made, else 0.
  pid_t pid() const { return pid_ > 0 ? pid_ : 0; }
  // Kills it as `kill -9` would and waits for its end.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

// The one private copy in the folder named after the process; empty when there is none.
fs::path copyOf(const fs::path& folder, pid_t pid) {
  const std::string prefix = "tessary-pdf-" + std::to_string(pid) + "-";
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(prefix)) return entry.path();
  }
  return {};
}

// A copy left by a process killed while its document was open is removed by the next sweep,
// and so is a folder named after a process id now in use by a process that started later. A
// running process's copy, another user's folder, a link and a folder named otherwise stay.
TEST(ConfinedPdf, TheSweepRemovesOnlyTheCopiesOfProcessesThatHaveGone) {
  TestSupport::inProcessOfItsOwn([] {
    const TestSupport::TemporaryFolder copies;
    const TestSupport::ScopedVariables temporary({{"TMPDIR", copies.path().string()}});
    const std::string pdf = TestSupport::handWrittenPdf(100, 100, 0);
    ProcessWithACopy killed(pdf);
    const ProcessWithACopy running(pdf);
    ASSERT_NE(killed.pid(), 0);
    ASSERT_NE(running.pid(), 0);
    const fs::path killedCopy = copyOf(copies.path(), killed.pid());
    const fs::path runningCopy = copyOf(copies.path(), running.pid());
    ASSERT_FALSE(killedCopy.empty());
    ASSERT_FALSE(runningCopy.empty());
    killed.kill();
    ASSERT_TRUE(fs::exists(killedCopy / "document.pdf")) << "a killed process cleans up nothing";

    // Named as the killed process's copies are, but for the random end.
    const std::string killedName = killedCopy.filename().string();
    const std::string killedStem = killedName.substr(0, killedName.size() - 6);
    const fs::path othersFolder = copies / (killedStem + "0ther5");
    fs::create_directory(othersFolder);
    ASSERT_EQ(::chown(othersFolder.c_str(), 65534, 65534), 0);
    const fs::path link = copies / (killedStem + "L1nk00");
    fs::create_directory_symlink(runningCopy, link);
    const fs::path idInUse =
        copies / ("tessary-pdf-" + std::to_string(::getpid()) + "-" +
                  std::to_string(*Platform::processStart(::getpid()) - 1) + "-Reu5ed");
    fs::create_directory(idInUse);
    const fs::path otherName = copies / ("tessary-pdfs-" + killedName.substr(12));
    fs::create_directory(otherName);
    const fs::path unnamed = copies / "tessary-pdf-Ab12Cd";
    fs::create_directory(unnamed);

    ConfinedPdf::removeLeftovers();

    const struct {
      fs::path path;
      bool stays;
    } cases[] = {
        {killedCopy, false}, {idInUse, false},  {runningCopy, true}, {othersFolder, true},
        {link, true},        {otherName, true}, {unnamed, true},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(fs::exists(fs::symlink_status(c.path)), c.stays) << c.path.filename();
    }
    EXPECT_TRUE(fs::exists(runningCopy / "document.pdf"));
  });
}

// A page whose drawing takes 1.5 GB in poppler, drawn through the confined document and by
// the helper started without any limit of ours (as by hand): either way the helper keeps to
// the limit it sets itself, the page is refused, and the caller's own memory is untouched. No
// address space is limited in the address and thread sanitizers' builds: there the confined
// document may draw the page or run out of time, either way within the caller's bounds, and the
// helper is not started alone.
TEST(ConfinedPdf, APageThatCostsTooMuchIsRefusedWithinBounds) {
  const std::string pdf = TestSupport::deeplyNestedPdf();
  const TestSupport::TemporaryFolder folder;
  std::ofstream(folder / "nested.pdf", std::ios::binary) << pdf;
  const auto confined = [&pdf] {
    auto document = ConfinedPdf::fromData(pdf);
    EXPECT_TRUE(document);
    return document ? std::move(*document) : nullptr;
  };
  struct Case {
    const char* way;
    std::function<bool()> drawn;
  };
  std::vector<Case> cases = {
      {"screen picture",
       [&] {
         const auto document = confined();
         if (!document) return false;
         const auto screen = document->screenPicture(0, 1920, 1080);
         if (!screen) {
           EXPECT_EQ(screen.error().sentence, "The page cannot be drawn.");
         }
         return screen.has_value();
       }},
      {"page on white",
       [&] {
         const auto document = confined();
         return document && document->pageOnWhite(0, 1920, 1080).has_value();
       }},
  };
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  const auto helperAlone = [&folder](PdfPageProgram::Layout layout) {
    const auto run = Platform::runProcess(
        {.executable = (*Platform::privateLibraryFolder() / PdfPageProgram::name).string(),
         .arguments = PdfPageProgram::arguments(folder / "nested.pdf", 0, 1920, 1080, layout),
         .timeoutSeconds = 60,
         .outputLimit = std::size_t{1920} * 1080 * 4});
    EXPECT_TRUE(run && run->end.stop == Platform::ProcessEnd::Stop::none)
        << "it ended by itself, at its limit";
    return run && run->end.succeeded();
  };
  cases.push_back({"helper alone, screen picture",
                   [&] { return helperAlone(PdfPageProgram::Layout::screen); }});
  cases.push_back({"helper alone, page on white",
                   [&] { return helperAlone(PdfPageProgram::Layout::onWhite); }});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    TestSupport::expectWithinHostileFileBounds([&c] {
      const bool drawn = c.drawn();
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
      EXPECT_FALSE(drawn);
      const std::int64_t helperPeak = TestSupport::childrenResidentPeakBytes();
      EXPECT_GT(helperPeak, 0);
      EXPECT_LE(helperPeak, static_cast<std::int64_t>(PdfPageProgram::addressSpaceBytes));
#else
      (void)drawn;
#endif
    });
  }
}

}  // namespace
