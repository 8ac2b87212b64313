// A termination signal while the studio records: the program's signal road (the self-pipe, its
// notifier on Qt's loop, the quit decision's shutdown without a question) closes the recording
// so that it plays, checked with ffprobe.
#include <gtest/gtest.h>

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "QovVovividir/Account/AppDelegate.h"
#include "QovVovividir/Account/QuitFixture.h"
#include "QovVovividir/Plumbing/TerminationSignals.h"

namespace {

namespace fs = std::filesystem;

using TerminationTest = ViewTests::QuitTest;

std::vector<fs::path> recordings(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code unread;
  for (fs::recursive_directory_iterator each(folder, unread), end; !unread && each != end;
       each.increment(unread)) {
    if (each->path().extension() == ".mp4") found.push_back(each->path());
  }
  return found;
}

// The kinds of the file's streams as ffprobe lists them, one a line.
std::string streamKinds(const fs::path& file) {
  const std::string command = std::string(TESSARY_FFPROBE) +
                              " -v error -show_entries stream=codec_type -of csv=p=0 '" +
                              file.string() + "' 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  return out;
}

TEST_F(TerminationTest, ATerminationSignalWhileRecordingLeavesARecordingThatPlays) {
  launched();
  recording();
  // A few seconds of the service are written before the signal comes.
  ASSERT_TRUE(eventually([&] {
    const auto files = recordings(folders.recordings);
    std::error_code unread;
    return !files.empty() && fs::file_size(files.front(), unread) > 64 * 1024;
  }));
  const auto quitting = delegate();
  int handled = 0;
  const QovVovividir::TerminationSignals signals([&] {
    ++handled;
    quitting->terminateNow();
  });
  std::raise(SIGTERM);
  ASSERT_TRUE(eventually([&] {
    QApplication::processEvents();
    return handled == 1;
  }));
  EXPECT_TRUE(alerts.asked.empty());
  EXPECT_TRUE(shutDown());
  EXPECT_FALSE(rig->session().isRecording());
  const auto files = recordings(folders.recordings);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(streamKinds(files.front()), "video\naudio\n") << files.front();
}

}  // namespace
