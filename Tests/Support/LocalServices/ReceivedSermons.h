#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "LocalServices/JsonFile.h"
#include "LocalServices/OutputLines.h"

namespace LocalServices {

// The sermons the clip service received whole: each one's joined bytes in "sent/" of the
// folder, and the rows the look-up of sent sermons answers with in "sent-sermons.json". Any
// thread may use it.
class ReceivedSermons {
 public:
  struct Sermon {
    std::string sermonVideoID;
    std::string sermonID;
    // What the app said of the recording it cut the sermon from; none when it said nothing.
    std::optional<std::string> fingerprint;
    std::optional<double> start;
    std::optional<double> end;
  };

  ReceivedSermons(const std::filesystem::path& folder, OutputLines& output);

  std::filesystem::path sentFolder() const { return sent_; }

  // Keeps the sermon's bytes as "<sermon id>.mp4" (a name an earlier run of the services took
  // is kept, and the bytes go to "<sermon id>-2.mp4" or the next free one), notes its row and
  // says where it went. False when it could not be written.
  bool keep(const Sermon& sermon, const std::string& bytes);

  // The look-up's rows of the sermons sent from these recordings.
  StreamBase::Json rows(const std::vector<std::string>& fingerprints);

 private:
  std::optional<std::filesystem::path> write(const std::string& sermonID,
                                             const std::string& bytes) const;

  std::filesystem::path sent_;
  OutputLines& output_;
  JsonFile rows_;
  std::mutex mutex_;
};

}  // namespace LocalServices
