/*
 * Builds what a run of the application finds around it: folders, a signed-in user, a recorded
 * service with its log, and the web answers it asks for. The stores and the log write straight
 * into the folders that the environment later names to the run, so both sides must agree on each
 * path. The constructor comes first with folders and answers; signing in, recording and any hold
 * belong before the first run starts.
 */
#include "ClipQuitWorld.h"

#include <cstdlib>
#include <memory>

#include "ClipQuitRoles.h"
#include "HostedServices.h"
#include "Pellora/IdentityStore.h"
#include "Pellora/KeychainSessionStore.h"
#include "Pellora/LegalDocuments.h"
#include "Pellora/TermsStore.h"
#include "SetupStore/Defaults.h"
#include "StreamEngine/Runner/ServiceLogName.h"
#include "Support/Media/NumberedRecording.h"
#include "SupportKit/ServiceLog.h"
#include "Telemetry/Config/ReportsConsent.h"

namespace ClipQuit {

namespace fs = std::filesystem;
using Pellora::HostedServices;

namespace {

// An unset variable gives an empty string; making a std::string from the null pointer would be
// undefined.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The same three values go to the runs in their environment. They must stay equal, as the session
// is saved through a keyring store made for this address.
Pellora::PelloraConfig configOf(const TestSupport::LocalWebServer& server) {
  return Pellora::PelloraConfig({{"QOV_SUPABASE_URL", server.url("/sb")},
                                 {"QOV_WEB_URL", server.url("/web/")},
                                 {"QOV_SUPABASE_PUBLISHABLE_KEY", "pk_test_1"}},
                                {});
}

}  // namespace

// The configuration needs the server's address, which works because the server is declared, and so
// constructed, before it.
World::World() : pellora_(configOf(server_)) {
  fs::create_directories(data_);
  fs::create_directories(config_);
  fs::create_directories(runtime_);
  // Replaces the folder's mode with 0700, as the XDG rules ask of a runtime folder.
  fs::permissions(runtime_, fs::perms::owner_all);
  // The signed-in session looks the user's churches up again.
  server_.answer(std::string(HostedServices::churchesPath),
                 HostedServices::json(200, R"([{"status":"active","church_id":"c1",)"
                                           R"("organization_name":"Grace"}])"));
  server_.answer(Pellora::ClipService::path("precheck"),
                 HostedServices::json(200, R"({"state":"ready","church_name":"Grace",)"
                                           R"("is_owner":true,"email_when_ready":true})"));
  server_.answer(Pellora::ClipService::path("sent"), HostedServices::json(200, R"({"sent":[]})"));
}

// The body runs before any member is destroyed, so a test that stopped at a failed assertion,
// before its release, leaves no server thread waiting.
World::~World() { latch_.open(); }

std::string World::signIn() const {
  const fs::path own = data_ / "Tessary";
  Pellora::IdentityStore{own / "identity.json", std::nullopt}.save(
      Pellora::Identity{"u1", "ann@example.org", {{"c1", "Grace"}}, "c1"});
  const std::string version(Pellora::LegalDocuments::version);
  Pellora::TermsStore{own / "terms.json"}.save(
      {version, version, Platform::Date::now(), Pellora::TermsAcceptance::Source::app}, "u1");
  Telemetry::ReportsConsent consent(
      std::make_shared<SetupStore::Defaults>(config_ / "Tessary" / "defaults.json"));
  if (!consent.setChoice(Telemetry::ReportsConsent::Choice::declined)) {
    return "the reports' choice was not kept";
  }
  const Pellora::AuthSession session{"access-s0", "refresh-s0",
                                     Platform::Date::now().advanced(3600), "u1", "ann@example.org"};
  Pellora::KeychainSessionStore keyring(pellora_.supabaseURL);
  keyring.save(session);
  // Reading back turns a keyring that is absent or locked into a sentence the test can show.
  if (keyring.read() != session) return "the keyring did not keep the session";
  return "";
}

// The file's name without its extension is the service's ID, by which the first run also picks the
// card to press.
fs::path World::recording() const {
  return home_ / "Videos" / "Tessary" / (std::string(serviceID) + ".mp4");
}

std::string World::record() const {
  fs::create_directories(recording().parent_path());
  // Moving detail, so that the encoder spends its rate and the sermon fills several parts.
  TestSupport::NumberedRecording::Plan plan;
  // The recording runs 14 s past the sermon's end at 206 s, so the whole suggested range lies
  // within it.
  plan.seconds = 220;
  plan.toneFrom = 1;
  plan.width = 640;
  plan.height = 360;
  // At this rate the sermon's 200 s come to about 7.5 million bytes, some seven parts of 1 MiB;
  // the test needs at least four, to hold the third with more to follow.
  plan.videoBitRate = 300'000;
  plan.moving = true;
  if (std::string failure = TestSupport::NumberedRecording::write(recording(), plan);
      !failure.empty()) {
    return failure;
  }
  // The log takes the service's name and start, which match the recording's ID. Its three notes
  // fall at 1, 6 and 206 s, so "Sermon" lasts 200 s, over the three minutes a suggestion takes,
  // and the second "Welcome" ends it.
  auto log = SupportKit::ServiceLog::open(
      data_ / "Tessary" / "Logs",
      StreamEngine::serviceLogRun(std::string(serviceName), serviceStart), 8 << 20, 20);
  if (!log) return log.error().sentence;
  using Kind = SupportKit::ServiceLog::Kind;
  (*log)->record(Kind::note, StreamBase::Json{{"onLive", "Welcome"}}, serviceStart.advanced(1));
  (*log)->record(Kind::note, StreamBase::Json{{"onLive", "Sermon"}},
                 serviceStart.advanced(sermonStart));
  (*log)->record(Kind::note, StreamBase::Json{{"onLive", "Welcome"}},
                 serviceStart.advanced(sermonEnd));
  (*log)->flush();
  return "";
}

// The fault is keyed by the step's name, "put 3" for part 3, and must be in place before that part
// is sent. The wait keeps a pointer to this world.
void World::hold(std::int64_t part) {
  service_.fail(
      "put " + std::to_string(part),
      Pellora::ClipService::Fault{.instead = HostedServices::json(503, R"({"error":"gone"})"),
                                  .waitFirst = [this] { latch_.wait(); }});
}

// The D-Bus address leads the run to the keyring that signing in wrote to, and TZ=UTC makes the
// service's start read as 10:30 on Sunday, as in its ID.
std::vector<std::string> World::environment() const {
  std::vector<std::string> made = {
      "HOME=" + home_.string(),
      "XDG_DATA_HOME=" + data_.string(),
      "XDG_CONFIG_HOME=" + config_.string(),
      "XDG_RUNTIME_DIR=" + runtime_.string(),
      "DBUS_SESSION_BUS_ADDRESS=" + variable("DBUS_SESSION_BUS_ADDRESS"),
      "PULSE_SERVER=" + sound_.server(),
      "PULSE_COOKIE=" + variable("PULSE_COOKIE"),
      "PATH=/usr/bin:/bin",
      "TZ=UTC",
      "QT_QPA_PLATFORM=offscreen",
      "TESSARY_RESOURCES=" TESSARY_BUILT_RESOURCES,
      "QOV_SUPABASE_URL=" + server_.url("/sb"),
      "QOV_WEB_URL=" + server_.url("/web/"),
      "QOV_SUPABASE_PUBLISHABLE_KEY=pk_test_1"};
  // Under the sanitizers the runs answer to the same options as the test.
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
    // An option that is not set here is left out, not passed on as an empty one.
    if (std::getenv(name) != nullptr) made.push_back(std::string(name) + "=" + variable(name));
  }
  return made;
}

}  // namespace ClipQuit
