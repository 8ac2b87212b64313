/*
 * Builds a sermon sender whose work moves only when the test says so. Jobs go to two held queues
 * and their results to a manual main queue; settle runs all three until they are empty. The
 * sender's functions read the rig's members at the moment they are called, so a test changes the
 * cut, the lengths, the identity or the time by assigning to those members. They also point back
 * to the rig, which therefore has to outlive every job.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HeldQueue.h"
#include "MemorySessionStore.h"
#include "Pellora/Account.h"
#include "Pellora/ClipAnswers.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Studio/After/SermonSender.h"
#include "Support/TemporaryFolder.h"

namespace ClipFlowTests {

// A sender on a manual main queue whose cut and upload queues are held, with scripted cut,
// length and identity and a counted activity. Its account is signed in as "u1" and reaches a
// clip service on a closed loopback port, so every request is refused at once.
struct SenderRig {
  // The members are made before this body runs, so the account and the sender already exist when
  // the session is saved. It expires an hour after the rig's time.
  SenderRig() { sessions->save({"access", "refresh", now.advanced(3600), "u1", "ann@example.org"}); }
  ~SenderRig() {
    cut->drop();
    upload->drop();
  }

  TestSupport::TemporaryFolder folder;
  Platform::ManualMainQueue main;
  std::shared_ptr<HeldQueue> cut = std::make_shared<HeldQueue>();
  std::shared_ptr<HeldQueue> upload = std::make_shared<HeldQueue>();
  // Time stands still unless a test assigns to this; the account and the sender both read it anew
  // at each call.
  Platform::Date now{800'000'000};
  std::shared_ptr<Pellora::MemorySessionStore> sessions =
      std::make_shared<Pellora::MemorySessionStore>();
  std::shared_ptr<Pellora::Account> account = std::make_shared<Pellora::Account>(
      Pellora::PelloraConfig({{"QOV_WEB_URL", "http://127.0.0.1:1/web/"}}, {}), sessions,
      std::make_shared<Platform::CurlHttpSession>(), [this] { return now; });
  Pellora::PendingStore store{folder / "Sermon upload"};
  std::optional<Pellora::Identity> who = Pellora::Identity{
      "u1", "ann@example.org", {{"c1", "Grace"}, {"c2", "Hope"}}, "c1"};
  std::map<std::filesystem::path, double> lengths;
  std::vector<std::filesystem::path> cuts;
  std::optional<BrevaneWeb::Problem> cutFails;
  std::uint64_t cutBytes = 300;
  // The first counts every activity begun, the second those not yet released.
  int activities = 0;
  int held = 0;

  // Declared last, because making the sender uses the queues, the account and the store above.
  std::shared_ptr<Studio::SermonSender> sender = make();

  std::shared_ptr<Studio::SermonSender> make() {
    Studio::SermonSender::Setup setup{
        .account = account,
        .store = store,
        .identity = [this] { return who; },
        .api = std::nullopt,
        .retryDelays = {},
        .trim = [this](const std::filesystem::path& source, const Pellora::TrimRange&,
                       const std::filesystem::path& destination,
                       std::stop_token) -> BrevaneWeb::WebResult<Pellora::Trimmer::Cut> {
          // A scripted failure comes first, so a failed cut is neither listed in the cuts nor
          // leaves a file.
          if (cutFails) return BrevaneWeb::failedWith(*cutFails);
          cuts.push_back(source);
          std::ofstream(destination, std::ios::binary) << std::string(cutBytes, 'c');
          return Pellora::Trimmer::Cut{cutBytes, 210};
        },
        .length = [this](const std::filesystem::path& file) {
          const auto found = lengths.find(file);
          return found == lengths.end() ? 0.0 : found->second;
        },
        .activity = [this](std::string_view reason) -> std::shared_ptr<void> {
          EXPECT_EQ(reason, "Sending the sermon to Pellora");
          ++activities;
          ++held;
          // The int only gives the pointer something to own. Its deleter runs when the last copy
          // is released, and that is what lowers the count of held activities.
          return std::shared_ptr<void>(new int(0), [this](void* token) {
            delete static_cast<int*>(token);
            --held;
          });
        },
        .workers = {cut, upload},
        .now = [this] { return now; },
        .sleep = {},
    };
    return Studio::SermonSender::make(main, std::move(setup));
  }

  // Runs the main queue and the held queues until nothing is left to run.
  void settle() {
    do {
      main.runUntilIdle();
    } while (cut->runOne() || upload->runOne());
    main.runUntilIdle();
  }

  std::filesystem::path recording(const std::string& name, double seconds) {
    const auto file = folder / name;
    std::ofstream(file) << "recording " << name;
    // The file holds a few words and no media, so its length comes from this entry alone.
    lengths[file] = seconds;
    return file;
  }

  // A reserved upload of "u1" for "c1" with half its bytes accepted, saved in the store.
  Pellora::PendingUpload savedHalfway() {
    // The folder has to exist first, as opening a file for writing does not create it.
    std::filesystem::create_directories(store.folder());
    const auto file = store.folder() / "HALF.mp4";
    constexpr std::int64_t part = Pellora::ClipAnswers::smallestPart;
    std::ofstream(file, std::ios::binary) << std::string(4 * part, 'x');
    Pellora::PendingUpload saved("u1", "c1", Platform::Url::fromFilePath(file), "Sermon.mp4",
                                 4 * part, 210, std::nullopt, std::nullopt);
    saved.reservation = Pellora::Reservation{"v1", "sermon-1", "session-1", part, 4, now};
    // Two of four equal parts are done, which is the half. Only the store is changed; a sender
    // that already exists does not learn of it from here.
    saved.completedParts = {1, 2};
    EXPECT_TRUE(store.save(saved));
    return saved;
  }
};

}  // namespace ClipFlowTests
