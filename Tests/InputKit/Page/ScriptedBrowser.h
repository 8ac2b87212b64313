#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "InputKit/Adapters/Page/PageBrowsers.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Web/DevToolsPeer.h"

namespace InputKitTests {

// A browser that answers the DevTools commands a page sends from a script of the test's: each
// command is kept, and answered at once with the result its method's answer gives (an empty
// result for a method without one). Events the test tells it arrive as text read from a pipe
// would, through the real message reader. As a browser does, it tells the page's first
// document's context once the page's runtime is enabled, unless it is made `slow` to start
// its first document. No process runs; it stands for one with a made-up id.
class ScriptedPeer final : public Platform::DevToolsPeer {
 public:
  using Answer = std::function<nlohmann::json(const nlohmann::json& params)>;

  explicit ScriptedPeer(Handlers handlers, bool slow = false)
      : handlers_(std::move(handlers)), slow_(slow) {
    answers_["Target.createTarget"] = [](const nlohmann::json&) {
      return nlohmann::json{{"targetId", "T"}};
    };
    answers_["Target.attachToTarget"] = [](const nlohmann::json&) {
      return nlohmann::json{{"sessionId", "S"}};
    };
    answers_["Page.navigate"] = [](const nlohmann::json&) {
      return nlohmann::json{{"frameId", "T"}, {"loaderId", "L"}};
    };
    answers_["Page.getNavigationHistory"] = [](const nlohmann::json&) {
      return nlohmann::json{{"currentIndex", 0},
                            {"entries", nlohmann::json::array({{{"id", 1}, {"url", "x"}}})}};
    };
  }

  pid_t process() const override { return 4242; }

  bool send(const nlohmann::json& command) override {
    Answer answer;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (closed_) return false;
      sent_.push_back(command);
      if (unanswered_.count(command.value("method", "")) != 0) return true;
      const auto found = answers_.find(command.value("method", ""));
      if (found != answers_.end()) answer = found->second;
    }
    nlohmann::json reply = {
        {"id", command["id"]},
        {"result", answer ? answer(command["params"]) : nlohmann::json::object()}};
    if (command.contains("sessionId")) reply["sessionId"] = command["sessionId"];
    read(reply);
    if (!slow_ && command.value("method", "") == "Runtime.enable") {
      tell("Runtime.executionContextCreated", {{"context", {{"id", 1}, {"origin", "://"}}}});
    }
    return true;
  }

  void answer(const std::string& method, Answer answer) {
    std::lock_guard<std::mutex> hold(mutex_);
    answers_[method] = std::move(answer);
  }
  // Commands of that method are taken and never answered, as by a renderer that crashed.
  void leaveUnanswered(const std::string& method) {
    std::lock_guard<std::mutex> hold(mutex_);
    unanswered_.insert(method);
  }

  // An event of the page's session ("S"), or of the browser itself when `session` is empty.
  void tell(const std::string& method, nlohmann::json params = nlohmann::json::object(),
            const std::string& session = "S") {
    nlohmann::json event = {{"method", method}, {"params", std::move(params)}};
    if (!session.empty()) event["sessionId"] = session;
    read(event);
  }
  // The connection breaks, as when the browser ends.
  void end() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      closed_ = true;
    }
    handlers_.closed("The browser ended.");
  }

  // The commands of that method sent so far, in order.
  std::vector<nlohmann::json> sent(const std::string& method) const {
    std::lock_guard<std::mutex> hold(mutex_);
    std::vector<nlohmann::json> found;
    for (const auto& command : sent_) {
      if (command.value("method", "") == method) found.push_back(command);
    }
    return found;
  }

 private:
  void read(const nlohmann::json& message) {
    auto parsed = Platform::DevToolsMessage::parse(message.dump());
    if (parsed) handlers_.message(std::move(*parsed));
  }

  Handlers handlers_;
  const bool slow_;
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::set<std::string> unanswered_;
  std::vector<nlohmann::json> sent_;
  bool closed_ = false;
};

// The browsers started for pages: each launch makes a scripted peer, unless the test says the
// next launches fail.
struct ScriptedBrowsers {
  std::mutex mutex;
  std::vector<std::shared_ptr<ScriptedPeer>> peers;
  std::vector<InputKit::PageLaunch> launches;
  bool failing = false;
  bool slow = false;  // the next browsers are slow to start their first documents
  std::map<std::string, ScriptedPeer::Answer> script;  // answers of every peer made from now on

  InputKit::PageBrowsers browsers() {
    return [this](const InputKit::PageLaunch& launch, Platform::DevToolsPeer::Handlers handlers)
               -> Platform::Expected<std::shared_ptr<Platform::DevToolsPeer>> {
      std::lock_guard<std::mutex> hold(mutex);
      launches.push_back(launch);
      if (failing)
        return Platform::failed(std::make_error_code(std::errc::no_such_file_or_directory),
                                "The web browser did not start.");
      peers.push_back(std::make_shared<ScriptedPeer>(std::move(handlers), slow));
      for (const auto& [method, answer] : script) peers.back()->answer(method, answer);
      return std::shared_ptr<Platform::DevToolsPeer>(peers.back());
    };
  }
  void answer(const std::string& method, ScriptedPeer::Answer answer) {
    std::lock_guard<std::mutex> hold(mutex);
    script[method] = std::move(answer);
  }
  std::size_t launched() {
    std::lock_guard<std::mutex> hold(mutex);
    return launches.size();
  }
  std::shared_ptr<ScriptedPeer> last() {
    std::lock_guard<std::mutex> hold(mutex);
    return peers.empty() ? nullptr : peers.back();
  }
};

// Runs the main queue's due work until the condition holds (work of the inputs' own queues
// comes back to it), for 10 s at most; whether it held.
inline bool runUntil(Platform::ManualMainQueue& main, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    main.runUntilIdle();
    if (condition()) return true;
    std::this_thread::yield();
  }
  main.runUntilIdle();
  return condition();
}

}  // namespace InputKitTests
