#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "MemorySessionStore.h"
#include "Pellora/Account.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Support/TemporaryFolder.h"
#include "Support/Web/LocalWebServer.h"

namespace Pellora {

// Holds a web server's answer until the test opens it.
class Gate {
 public:
  void open() {
    std::lock_guard<std::mutex> hold(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void wait() {
    std::unique_lock<std::mutex> hold(mutex_);
    changed_.wait_for(hold, std::chrono::seconds(20), [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// The maker's web site ("/web/") and the hosted sign-in service ("/sb/") on one local TLS
// server with the test's own authority, and an account over them with a session store in
// memory and a clock the test sets.
struct HostedServices {
  static constexpr std::string_view tokenPath = "/sb/auth/v1/token";
  static constexpr std::string_view logoutPath = "/sb/auth/v1/logout";
  static constexpr std::string_view churchesPath = "/sb/rest/v1/rpc/list_my_churches";
  static constexpr std::string_view acceptancesPath = "/sb/rest/v1/owner_legal_acceptances";
  static constexpr std::string_view desktopTokenPath = "/web/auth/desktop-token";

  TestSupport::TemporaryFolder folder;
  TestSupport::TestCertificates certificates{folder.path()};
  TestSupport::LocalWebServer server{certificates.localhost()};
  std::shared_ptr<MemorySessionStore> store = std::make_shared<MemorySessionStore>();
  std::atomic<double> clock{800'000'000};
  PelloraConfig config{{{"QOV_SUPABASE_URL", server.url("/sb")},
                        {"QOV_WEB_URL", server.url("/web/")},
                        {"QOV_SUPABASE_PUBLISHABLE_KEY", "pk_test_1"}},
                       {}};
  std::shared_ptr<Account> account = std::make_shared<Account>(
      config, store, std::make_shared<Platform::CurlHttpSession>(certificates.authority()),
      [this] { return Platform::Date{clock.load()}; });

  HostedServices() { server.answer(std::string(logoutPath), {204, "", "application/json", {}}); }

  Platform::Date now() const { return Platform::Date{clock.load()}; }

  // A session of the user "u1" that expires `seconds` from now.
  AuthSession session(const std::string& name, double seconds) const {
    return {"access-" + name, "refresh-" + name, now().advanced(seconds), "u1", "ann@example.org"};
  }

  static std::string tokenAnswer(const std::string& name, double expiresIn = 3600,
                                 const std::string& user = "u1") {
    return R"({"access_token":"access-)" + name + R"(","refresh_token":"refresh-)" + name +
           R"(","expires_in":)" + std::to_string(expiresIn) +
           R"(,"token_type":"bearer","user":{"id":")" + user + R"(","email":")" + user +
           R"(@example.org"}})";
  }
  static TestSupport::LocalWebServer::Answer json(int status, std::string body) {
    return {status, std::move(body), "application/json", {}};
  }
  static TestSupport::LocalWebServer::Answer refusal(int status, const std::string& code) {
    return json(status,
                R"({"error":"invalid_grant","error_code":")" + code + R"(","msg":"refused"})");
  }

  int requests(std::string_view path) { return server.requestCount(std::string(path)); }
};

}  // namespace Pellora
