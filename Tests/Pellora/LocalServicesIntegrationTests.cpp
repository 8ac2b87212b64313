// The local_services program as a newcomer runs it, driven by the app's own clients: the browser
// road through tools/follow-sign-in.sh to a signed-in user of the one church, the terms, the
// library's listings and downloads, a sermon sent whole, and a restart over the same folder.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <regex>

#include "BrevaneLibrary/ContentLibrary.h"
#include "FollowSignIn.h"
#include "LocalServicesRun.h"
#include "MemorySessionStore.h"
#include "Pellora/Account.h"
#include "Pellora/BrowserSignIn.h"
#include "Pellora/LegalDocuments.h"
#include "Pellora/PelloraAPI.h"
#include "Pellora/Upload/SermonUploader.h"
#include "Pellora/WebAddress.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Support/TemporaryFolder.h"

namespace Pellora {
namespace {

namespace fs = std::filesystem;

const std::string church = "local-test-church";

// The app's side of the services: an account over a session store in memory, as the keyring
// would keep it across the app's restarts.
struct App {
  explicit App(const PelloraConfig& config,
               std::shared_ptr<MemorySessionStore> store_ = std::make_shared<MemorySessionStore>())
      : store(std::move(store_)), account(std::make_shared<Account>(config, store, http)) {}

  std::shared_ptr<MemorySessionStore> store;
  std::shared_ptr<Platform::CurlHttpSession> http = std::make_shared<Platform::CurlHttpSession>();
  std::shared_ptr<Account> account;
  PelloraAPI api{account, http};
};

// Signs in by the browser road: the sign-in page the app would open, its link followed by the
// script in place of a browser, and the code of the callback exchanged by the account.
::testing::AssertionResult signIn(App& app, const PelloraConfig& config, const fs::path& folder) {
  const BrowserSignIn browser;
  const auto followed = followSignIn(browser.url(config, false).absoluteString, folder);
  if (followed.status != 0) return ::testing::AssertionFailure() << followed.errors;
  const auto code = browser.code(followed.callback);
  if (!code) return ::testing::AssertionFailure() << "no code in " << followed.callback;
  if (const auto done = app.account->signIn(*code, browser.verifier, {}); !done) {
    return ::testing::AssertionFailure() << "the code exchange failed";
  }
  return ::testing::AssertionSuccess();
}

std::string randomBytes(std::size_t size) {
  std::mt19937 random(11);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// A sermon of those bytes waiting in the app's pending store, for the uploader to send.
PendingUpload waitingSermon(const PendingStore& pending, const std::string& cut) {
  fs::create_directories(pending.folder());
  std::ofstream(pending.folder() / "CUT.mp4", std::ios::binary) << cut;
  PendingUpload upload("local-volunteer", church,
                       Platform::Url::fromFilePath(pending.folder() / "CUT.mp4"), "Sermon.mp4",
                       static_cast<std::int64_t>(cut.size()), 1800, std::nullopt,
                       SourceMark{"fp-local", 600, 2400});
  EXPECT_TRUE(pending.save(upload));
  return upload;
}

std::string fileStart(const fs::path& file, std::size_t count) {
  return Platform::readWholeFile(file).value_or("").substr(0, count);
}

TEST(LocalServices, SignsInSendsASermonAndKeepsTheSessionOverARestart) {
  TestSupport::TemporaryFolder folder;
  const fs::path services = folder / "services";
  auto run = std::make_unique<LocalServicesRun>(services);
  ASSERT_TRUE(run->ready());
  EXPECT_EQ(run->sentFolder, services / "sent");
  App app(run->config());
  ASSERT_TRUE(signIn(app, run->config(), folder.path()));
  const auto churches = app.account->churches({});
  ASSERT_TRUE(churches);
  EXPECT_EQ(*churches, (std::vector<Church>{{church, "Local Test Church"}}));
  const auto accepted = app.account->webAcceptance({});
  ASSERT_TRUE(accepted && *accepted);
  EXPECT_TRUE((*accepted)->isCurrent());

  // Every shelf lists, and a background, a pack and a deck download as pictures the app opens.
  const BrevaneLibrary::ContentLibrary library(
      church, BrevaneLibrary::LibraryAPI(app.account, app.http), folder / "Library");
  ASSERT_TRUE(library.sync({}));
  const auto contents = library.cached();
  ASSERT_TRUE(contents.tolvaras && contents.backgrounds && contents.slides && contents.designs);
  ASSERT_EQ(contents.backgrounds->backgrounds.size(), 1u);
  ASSERT_EQ(contents.tolvaras->packs.size(), 1u);
  EXPECT_EQ(contents.slides->decks.size(), 1u);
  const BrevaneLibrary::ContentItem still{contents.backgrounds->backgrounds[0]};
  const BrevaneLibrary::ContentItem pack{contents.tolvaras->packs[0]};
  ASSERT_TRUE(library.download(still, {}));
  ASSERT_TRUE(library.download(pack, {}));
  EXPECT_EQ(library.state(still), BrevaneLibrary::DownloadState::ready);
  ASSERT_EQ(library.pictures(still).size(), 1u);
  EXPECT_EQ(fileStart(library.pictures(still)[0], 3), "\xFF\xD8\xFF");
  const auto slides = library.pictures(pack);
  ASSERT_EQ(slides.size(), 3u);
  for (const fs::path& slide : slides) EXPECT_EQ(fileStart(slide, 8), "\x89PNG\r\n\x1A\n");
  const BrevaneLibrary::Deck& deck = contents.slides->decks[0];
  ASSERT_TRUE(library.download(BrevaneLibrary::ContentItem{deck}, {}));
  EXPECT_EQ(library.pictures(BrevaneLibrary::ContentItem{deck}).size(), 2u);
  const auto drawn = library.downloadDeckSlides(deck, {});
  ASSERT_TRUE(drawn) << BrevaneWeb::describe(drawn.error());
  EXPECT_EQ(library.deckSlides(deck).size(), 3u);
  // Asked again with the version it holds, the library is told nothing changed.
  EXPECT_TRUE(library.sync({}));

  // A sermon of two parts, the last short, sent by the app's uploader, arrives whole.
  const auto precheck = app.api.precheck(church, {});
  ASSERT_TRUE(precheck);
  EXPECT_EQ(precheck->state(), Precheck::State::ready);
  const PendingStore pending(folder / "Sermon upload");
  const std::string cut = randomBytes(8 * 1024 * 1024 + 1000);
  const auto sermon =
      SermonUploader(app.api, pending, {}).run(waitingSermon(pending, cut), [](double) {});
  ASSERT_TRUE(sermon);
  const auto received = run->line();
  ASSERT_TRUE(received);
  std::smatch said;
  ASSERT_TRUE(std::regex_match(
      *received, said, std::regex(R"(Received (.+) \((\d+) bytes, SHA-256 ([0-9a-f]{64})\))")))
      << *received;
  EXPECT_EQ(fs::path(said[1].str()), run->sentFolder / (*sermon + ".mp4"));
  EXPECT_EQ(said[2].str(), std::to_string(cut.size()));
  EXPECT_EQ(said[3].str(), Platform::sha256Hex(cut));
  EXPECT_TRUE(Platform::readWholeFile(said[1].str()) == cut);

  // Over the same folder, the session the app keeps still refreshes, and the sermon is known.
  EXPECT_EQ(run->stop(), 0);
  run = std::make_unique<LocalServicesRun>(services);
  ASSERT_TRUE(run->ready());
  App again(run->config(), app.store);
  const std::string before = app.store->read()->refreshToken;
  ASSERT_TRUE(again.account->accessToken(true, {}));
  EXPECT_NE(app.store->read()->refreshToken, before);
  EXPECT_TRUE(again.account->churches({}));
  const auto sent = again.api.sent(church, {"fp-local", "fp-other"}, {});
  ASSERT_TRUE(sent);
  ASSERT_EQ(sent->size(), 1u);
  EXPECT_EQ(sent->at(0).sermonID, *sermon);
  EXPECT_EQ(sent->at(0).start, 600);
  EXPECT_EQ(sent->at(0).end, 2400);
  // The library lists its files anew at the addresses of this run.
  const BrevaneLibrary::ContentLibrary relisted(
      church, BrevaneLibrary::LibraryAPI(again.account, again.http), folder / "Library");
  ASSERT_TRUE(relisted.sync({}));
  const auto thumbnail = relisted.cached().backgrounds->backgrounds[0].thumbnailUrl;
  ASSERT_TRUE(thumbnail);
  EXPECT_TRUE(thumbnail->starts_with(run->settings.at("QOV_WEB_URL"))) << *thumbnail;

  // Signed out, the session's refresh tokens no longer work.
  const auto ended = app.store->read();
  again.account->signOut();
  App later(run->config());
  later.store->save(*ended);
  EXPECT_FALSE(later.account->accessToken(true, {}));
  EXPECT_TRUE(later.account->isRejected());
  EXPECT_EQ(run->stop(), 0);
}

TEST(LocalServices, HoldsNoSermonInMemoryOnceItIsInItsFile) {
  // A newcomer may send an hour's sermon: what the services hold once it is written must not
  // grow with it (each part, the requests that brought them and the joined whole were kept).
  TestSupport::TemporaryFolder folder;
  // Every block of a part's size is mapped on its own and given back when freed, so that the
  // resident size tells what is still held (the allocator otherwise keeps freed blocks). Built
  // with the address sanitizer, the services keep freed blocks aside to catch their later use
  // unless told to keep none.
  LocalServicesRun run({"--folder", (folder / "services").string()}, folder / "services",
                       {"MALLOC_MMAP_THRESHOLD_=1048576",
                        "ASAN_OPTIONS=quarantine_size_mb=0:thread_local_quarantine_size_kb=0"});
  ASSERT_TRUE(run.ready());
  App app(run.config());
  ASSERT_TRUE(signIn(app, run.config(), folder.path()));
  const std::int64_t before = run.residentBytes();
  ASSERT_GT(before, 0);
  const PendingStore pending(folder / "Sermon upload");
  const std::string cut = randomBytes(64 * 1024 * 1024 + 1000);
  ASSERT_TRUE(SermonUploader(app.api, pending, {}).run(waitingSermon(pending, cut), [](double) {}));
  const auto received = run.line();
  ASSERT_TRUE(received && received->starts_with("Received ")) << received.value_or("nothing");
  EXPECT_LT(run.residentBytes() - before, 32 * 1024 * 1024)
      << "of a sermon of " << cut.size() << " bytes";
  EXPECT_EQ(run.stop(), 0);
}

TEST(LocalServices, EchoesTheAppsValuesEscapedAndTakesEachCodeOnceWithItsVerifier) {
  TestSupport::TemporaryFolder folder;
  LocalServicesRun run(folder / "services");
  ASSERT_TRUE(run.ready());
  const PelloraConfig config = run.config();
  App app(config);

  const std::string hostile = "<script>alert('x')</script>&\"";
  Platform::HttpRequest asked;
  asked.url = WebAddress::withQuery(WebAddress::appending(config.webURL, "connect/tessary"),
                                    {{"challenge", hostile}, {"state", hostile}})
                  .absoluteString;
  const auto page = app.http->send(asked, {});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body.find("<script>"), std::string::npos) << page->body;
  EXPECT_NE(page->body.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;"),
            std::string::npos)
      << page->body;

  // The state comes back whole through the page's link; a wrong verifier takes the code.
  const BrowserSignIn browser(std::nullopt, hostile);
  const auto first = followSignIn(browser.url(config, false).absoluteString, folder.path());
  ASSERT_EQ(first.status, 0) << first.errors;
  const auto code = browser.code(first.callback);
  ASSERT_TRUE(code) << first.callback;
  EXPECT_FALSE(app.account->signIn(*code, BrowserSignIn().verifier, {}));
  EXPECT_FALSE(app.account->signIn(*code, browser.verifier, {}));
  EXPECT_FALSE(app.account->current());

  // A fresh code goes with its own verifier, once.
  const auto second = followSignIn(browser.url(config, false).absoluteString, folder.path());
  const auto fresh = browser.code(second.callback);
  ASSERT_TRUE(fresh) << second.callback << second.errors;
  EXPECT_TRUE(app.account->signIn(*fresh, browser.verifier, {}));
  EXPECT_FALSE(App(config).account->signIn(*fresh, browser.verifier, {}));
  EXPECT_EQ(run.stop(), 0);
}

TEST(LocalServices, AnswersTheLegalPagesTheAppOpens) {
  TestSupport::TemporaryFolder folder;
  LocalServicesRun run(folder / "services");
  ASSERT_TRUE(run.ready());
  const PelloraConfig config = run.config();
  Platform::CurlHttpSession http;
  for (const Platform::Url& page :
       {LegalDocuments::terms(config), LegalDocuments::privacy(config)}) {
    Platform::HttpRequest asked;
    asked.url = page.absoluteString;
    const auto answer = http.send(asked, {});
    ASSERT_TRUE(answer) << page.absoluteString;
    EXPECT_EQ(answer->status, 200) << page.absoluteString;
    EXPECT_NE(answer->body.find("stands in for the maker's"), std::string::npos) << answer->body;
  }
  EXPECT_EQ(run.stop(), 0);
}

TEST(LocalServices, RefusesBadArgumentsAndATakenPortWithOneSentence) {
  TestSupport::TemporaryFolder folder;
  const std::string services = (folder / "services").string();
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"--folder"},
      {"--folder", ""},
      {"--port", "8080"},
      {"--folder", services, "--port", "http"},
      {"--folder", services, "--port", "70000"},
      {"--folder", services, "--verbose", "yes"},
  };
  for (const auto& arguments : wrong) {
    LocalServicesRun run(arguments, folder.path());
    EXPECT_EQ(run.exitStatus(), 2);
    const std::string errors = run.errors();
    EXPECT_TRUE(errors.starts_with("local_services: ")) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(run.line(), std::nullopt);
  }

  LocalServicesRun listening(folder / "services");
  ASSERT_TRUE(listening.ready());
  const std::string web = listening.settings.at("QOV_WEB_URL");
  const std::string port = web.substr(17, web.find('/', 17) - 17);
  LocalServicesRun second({"--folder", services, "--port", port}, folder.path());
  EXPECT_EQ(second.exitStatus(), 2);
  EXPECT_NE(second.errors().find("127.0.0.1:" + port), std::string::npos);
  EXPECT_EQ(listening.stop(), 0);
}

}  // namespace
}  // namespace Pellora
