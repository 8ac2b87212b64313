// The browser road without a browser: the opener runs a program in place of xdg-open that asks
// for the sign-in page, reads the page's redirect to the app's scheme and starts the forwarder,
// as the desktop would start the app's second instance; the running instance's listener hands
// the address to the session model, whose code exchange passes the web site's PKCE check.
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>

#include "HostedServices.h"
#include "Pellora/SessionModel.h"
#include "Pellora/WebAddress.h"
#include "Platform/Base/Base64.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/WebAuth/BrowserOpener.h"
#include "Platform/WebAuth/CallbackListener.h"
#include "StreamBase/Coding/Decoder.h"

namespace Pellora {
namespace {

using Request = TestSupport::LocalWebServer::Request;

// Hands the listener's work to the manual main queue and tells the test it came.
class HandOver final : public Platform::TaskQueue {
 public:
  explicit HandOver(Platform::ManualMainQueue& main) : main_(main) {}
  void async(std::function<void()> work) override {
    // The work is queued before the count goes up. Once `waitFor` returns, the work is therefore
    // in the main queue and `runUntilIdle` finds it; the other way round, the test could drain an
    // empty queue.
    main_.async(std::move(work));
    std::lock_guard<std::mutex> hold(mutex_);
    ++count_;
    changed_.notify_all();
  }
  Platform::ScheduledWork after(double seconds, std::function<void()> work) override {
    return main_.after(seconds, std::move(work));
  }
  Platform::MediaTime now() const override { return main_.now(); }
  bool waitFor(int count) {
    std::unique_lock<std::mutex> hold(mutex_);
    // The count is a running total and is checked before sleeping, so work that came before this
    // call is not missed. After 20 seconds without it the result is false.
    return changed_.wait_for(hold, std::chrono::seconds(20), [&] { return count_ >= count; });
  }

 private:
  Platform::ManualMainQueue& main_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

// Computes the challenge apart from the app's own code. A digest of 32 bytes gives 44 Base64
// characters, the last one padding; swapping two characters of the alphabet and cutting at the
// first equals sign leaves 43.
std::string s256(const std::string& verifier) {
  const auto digest = Platform::sha256(verifier);
  std::string text = Platform::base64Encoded(
      std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
  for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return text.substr(0, text.find('='));
}

// The first parameter of that name wins, and a missing one reads as empty.
std::string queryValue(const Request& request, const std::string& name) {
  for (const auto& [key, value] : request.query) {
    if (key == name) return value;
  }
  return {};
}

TEST(BrowserRoad, FromThePageThroughTheSecondInstanceToASignedInUser) {
  HostedServices services;
  // The server's handlers run outside the test's thread: the page's handler writes the challenge
  // and the token handler reads it, so both take this lock.
  std::mutex mutex;
  std::string challenge;
  services.server.on("/web/connect/tessary", [&](const Request& request) {
    std::lock_guard<std::mutex> hold(mutex);
    challenge = queryValue(request, "challenge");
    TestSupport::LocalWebServer::Answer answer{302, "", "text/plain", {}};
    // The state goes back as it came, percent-encoded again; the model accepts only an answer that
    // carries its own state.
    answer.headers.emplace_back("Location",
                                std::string(BrowserSignIn::redirect) + "?code=code-7&state=" +
                                    WebAddress::percentEncoded(queryValue(request, "state")));
    return answer;
  });
  services.server.on(std::string(HostedServices::desktopTokenPath), [&](const Request& request) {
    const auto body = StreamBase::parseJson(request.body);
    std::lock_guard<std::mutex> hold(mutex);
    // The verifier appears here for the first time. Its hash must equal the challenge the page
    // received, which ties the exchange to the sign-in that opened the page.
    if (request.header("X-Qov-Client") != "tessary" || body.value("code", "") != "code-7" ||
        s256(body.value("code_verifier", "")) != challenge) {
      return HostedServices::json(400, R"({"error":"invalid_grant"})");
    }
    return HostedServices::json(200, HostedServices::tokenAnswer("ann"));
  });
  services.server.answer(std::string(HostedServices::churchesPath),
                         HostedServices::json(200, R"([{"status":"active","church_id":"c1"}])"));

  Platform::ManualMainQueue main;
  Platform::ManualMainQueue worker;
  HandOver handOver(main);
  SessionModel model(main, worker, services.account,
                     {services.folder / "identity.json", std::nullopt});
  // The runtime folder of the session, as the desktop makes it.
  std::filesystem::create_directories(services.folder / "runtime");
  const auto socket = services.folder / "runtime" / "Tessary" / "callback.socket";
  // The callback refers to the model and runs through `handOver`, both declared earlier and so
  // destroyed after the listener. It runs when the test drains the main queue, not when the
  // address arrives.
  auto listener = Platform::CallbackListener::listen(
      socket, std::string(BrowserSignIn::callbackScheme), handOver,
      [&model](std::string address) { EXPECT_TRUE(model.receive(address)); });
  ASSERT_TRUE(listener) << listener.error().sentence;

  const auto browser = services.folder / "browser.sh";
  // Without an option to follow redirects, curl prints the redirect's target and does not try to
  // load the app's scheme. The stream is a temporary, so the script is written and closed before
  // anything runs it.
  std::ofstream(browser) << "#!/bin/sh\n"
                         << "location=$(curl -sS --cacert '"
                         << services.certificates.authority().string()
                         << "' -o /dev/null -w '%{redirect_url}' \"$1\") || exit 1\n"
                         << "exec '" << TESSARY_FORWARD_CALLBACK << "' '" << socket.string()
                         << "' \"$location\"\n";
  std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
  // The sign-in must start before the page is opened, as its state and verifier have to exist when
  // the answer comes.
  const auto page = model.startBrowserSignIn(false);
  const auto opened = Platform::BrowserOpener(browser.string()).open(page.absoluteString);
  ASSERT_TRUE(opened) << opened.error().sentence;
  // The script, curl and the forwarder are processes of their own; this waits until their address
  // has reached the listener's queue.
  ASSERT_TRUE(handOver.waitFor(1));
  main.runUntilIdle();
  // Receiving the address only queues the code exchange on the worker, so the model is still
  // signing in.
  EXPECT_TRUE(model.isSigningIn().get());
  worker.runUntilIdle();
  // The worker did the network calls; their result reaches the model only through the main queue.
  main.runUntilIdle();
  EXPECT_EQ(model.problem().get(), std::nullopt);
  ASSERT_TRUE(model.identity().get());
  // The user comes from the token answer and the church from the list of churches.
  EXPECT_EQ(model.identity().get()->scope(), "u1/c1");
  EXPECT_EQ(services.requests(HostedServices::desktopTokenPath), 1);
}

}  // namespace
}  // namespace Pellora
