#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FileTimes.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/AppVersion.h"
#include "SupportKit/SupportInfo.h"

namespace {

using Platform::Date;
using SupportKit::SupportInfo;

constexpr std::uint64_t gibibyte = 1073741824;

const Platform::MachineFacts facts{"Debian GNU/Linux 12 (bookworm)", "ThinkPad X1 Carbon", 16,
                                   16 * gibibyte};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

TEST(SupportInfo, AnEmptyReportHasNineLines) {
  const SupportInfo info{"Tessary 1.4 (27)", {}, {}, {}, {}, {}};
  EXPECT_EQ(info.text(1000, facts),
            "Tessary support info\n"
            "App: Tessary 1.4 (27)\n"
            "Linux: Debian GNU/Linux 12 (bookworm)\n"
            "Computer: ThinkPad X1 Carbon, 16 cores, 16 GB\n"
            "Devices: none\n"
            "Destinations: none\n"
            "Crash reports: none\n"
            "Heat:\n"
            "Service log: none");
}

TEST(SupportInfo, ListsFactsRedactedAndHeatToTheSecond) {
  SupportInfo info{SupportInfo::runningApp(),
                   {"Camera 1 (USB)", "abcd-efgh-ijkl-mnop"},
                   {"YouTube rtmp://a.rtmp.youtube.com/live2/xxxx-yyyy", "Church site"},
                   {{Date{757'764'930.75}, "fair", false}, {Date{757'765'000}, "serious", true}},
                   {"20250105T101530Z-0A1B2C3D.crash.json"},
                   {}};
  Platform::MachineFacts lessMemory = facts;
  lessMemory.physicalMemory = 16 * gibibyte - 1;
  lessMemory.model = "";
  EXPECT_EQ(linesOf(info.text(1000, lessMemory)),
            (std::vector<std::string>{
                "Tessary support info",
                "App: " + SupportKit::AppVersion::running().line(),
                "Linux: Debian GNU/Linux 12 (bookworm)",
                "Computer: , 16 cores, 15 GB",
                "Devices: Camera 1 (USB); (hidden)",
                // An address runs to the next white space, so its path takes the "; " along.
                "Destinations: YouTube rtmp://a.rtmp.youtube.com/(hidden) Church site",
                "Crash reports: 20250105T101530Z-0A1B2C3D.crash.json",
                "Heat:",
                "  2025-01-05T10:15:30Z fair",
                "  2025-01-05T10:16:40Z serious, Low Power Mode",
                "Service log: none",
            }));
}

TEST(SupportInfo, QuotesTheEndOfTheServiceLog) {
  TestSupport::TemporaryFolder folder;
  TestSupport::writeFile(folder / "Sunday.1.log", "{\"n\":1}\n{\"n\":2}\n");
  TestSupport::writeFile(folder / "Sunday.log", "{\"n\":3,\"token\":\"t0k\"}\n");
  SupportInfo info{"Tessary development", {}, {}, {}, {}, folder / "Sunday.log"};
  const std::string head = "Heat:\nService log (Sunday.log):\n";
  const std::string all = info.text(1000, facts);
  EXPECT_TRUE(all.ends_with(head + "{\"n\":1}\n{\"n\":2}\n{\"n\":3,\"token\":\"(hidden)\"}\n"))
      << all;
  const std::string cut = info.text(28, facts);
  EXPECT_TRUE(cut.ends_with(head + "{\"n\":3,\"token\":\"(hidden)\"}\n")) << cut;
  EXPECT_TRUE(info.text(0, facts).ends_with(head)) << info.text(0, facts);

  info.serviceLog = folder / "Missing.log";
  EXPECT_TRUE(info.text(1000, facts).ends_with("Heat:\nService log: none"));
}

TEST(SupportInfo, ReadsThisComputer) {
  const std::vector<std::string> lines = linesOf(SupportInfo{"App", {}, {}, {}, {}, {}}.text(0));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[2], "Linux: " + Platform::MachineFacts::readSystemVersion());
  EXPECT_TRUE(lines[3].starts_with("Computer: " + SupportInfo::macModel() + ", ")) << lines[3];
}

}  // namespace
