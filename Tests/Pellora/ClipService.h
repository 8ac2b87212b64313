#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Pellora/SentMarks.h"
#include "Platform/Crypto/Sha256.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Json.h"
#include "Support/Web/CuttingRelay.h"
#include "Support/Web/LocalWebServer.h"

namespace Pellora {

// The maker's clip service and the storage behind its signed part addresses, on a test's web
// server (TLS or plain, the signed addresses alike), reached through a cutting relay. It keeps
// reservations by idempotency key (a repeated request gets the same one), keeps each session's
// parts as they arrive and joins them on "complete", signs part addresses that expire, and notes
// every step in order. A test queues faults per step; each acts on one request.
class ClipService {
 public:
  using Answer = TestSupport::LocalWebServer::Answer;
  using Request = TestSupport::LocalWebServer::Request;
  static constexpr std::string_view apiPath = "/web/api/mobile/v1/sermon-videos/";

  // What one request meets in place of the plain service.
  struct Fault {
    // Answered in place of doing anything.
    std::optional<Answer> instead = std::nullopt;
    // Done, but its answer is lost on the way (the relay closes the connection) or held.
    bool answerLost = false;
    bool answerHeld = false;
    // A signed address that expired before it was given out.
    bool expired = false;
    // A signed address whose upload the relay cuts after this many bytes, again on each
    // connection curl sends it on until curl gives up: curl sends a request again by itself
    // when the reused connection it went on died under it, up to five times, each time on
    // another connection it holds (a busy run may leave it holding several). Cuts not met are
    // taken back by `clearFaults`.
    std::int64_t cutAfter = -1;
    // A signed address elsewhere.
    std::string address = {};
    // Runs once the answer reached the client.
    std::function<void()> afterAnswer = nullptr;
    // Runs on the server's thread before the step is done, with the service free meanwhile: a
    // latch there holds the request until the test opens it.
    std::function<void()> waitFirst = nullptr;
  };

  struct Session {
    std::string key;
    std::string churchID;
    std::string sessionID;
    std::string sermonVideoID;
    std::string sermonID;
    std::int64_t byteSize = 0;
    std::int64_t totalParts = 0;
    std::map<std::int64_t, std::string> parts;
    std::optional<std::string> joined;
    bool aborted = false;
    bool bytesTaken = false;
  };

  ClipService(TestSupport::LocalWebServer& server, TestSupport::CuttingRelay& relay,
              std::int64_t partSize)
      : server_(server), relay_(relay), partSize_(partSize) {
    for (const char* operation : {"reserve", "part", "complete", "abort"}) {
      server_.on(path(operation), [this, operation](const Request& request) {
        return handle(operation, request);
      });
    }
  }

  static std::string path(const std::string& operation) {
    return std::string(apiPath) + operation;
  }

  // Answers the look-up of sent sermons with those the marks hold for the church, once
  // `waitFirst` (a latch there holds the look-up) has returned. It reads the marks' file, not
  // the service: the server may still answer a look-up sent just before the test ended, while
  // its rig is being taken down.
  static TestSupport::LocalWebServer::Script sentFrom(SentMarks marks, std::string church,
                                                      std::function<void()> waitFirst = nullptr) {
    return [marks = std::move(marks), church = std::move(church),
            waitFirst = std::move(waitFirst)](const Request&) {
      if (waitFirst) waitFirst();
      StreamBase::Json rows = StreamBase::Json::array();
      for (const auto& mark : marks.sermons(church)) {
        StreamBase::Json row{{"fingerprint", mark.fingerprint},
                             {"sermon_video_id", mark.sermonVideoID},
                             {"sermon_id", mark.sermonID},
                             {"sent_at", "2024-03-10T12:00:00Z"},
                             {"status", "processing"}};
        if (mark.start) row["start_seconds"] = *mark.start;
        if (mark.end) row["end_seconds"] = *mark.end;
        rows.push_back(row);
      }
      return json(200, StreamBase::Json{{"sent", rows}});
    };
  }

  // Faults for the coming requests of a step ("reserve", "part", "put", "complete", "abort"),
  // or of one part's signing or upload ("part 3", "put 3"), in order.
  void fail(const std::string& step, Fault fault, int times = 1) {
    std::lock_guard<std::mutex> hold(mutex_);
    for (int i = 0; i < times; ++i) faults_[step].push_back(fault);
  }
  void refuse(const std::string& step, int status, const std::string& code = "", int times = 1) {
    const std::string body =
        code.empty() ? "" : R"({"error":{"code":")" + code + R"(","message":"No"}})";
    fail(step, Fault{.instead = Answer{status, body, "application/json", {}}}, times);
  }

  // Takes back the faults not yet met, the relay's too.
  void clearFaults() {
    std::lock_guard<std::mutex> hold(mutex_);
    faults_.clear();
    relay_.pass();
  }

  // "reserve <key>", "part <n>", "put <n>", "complete", "abort": the steps that reached the
  // service and were done, in order (faults answered in place of a step are not steps).
  std::vector<std::string> steps() {
    std::lock_guard<std::mutex> hold(mutex_);
    return steps_;
  }
  int reservations() {
    std::lock_guard<std::mutex> hold(mutex_);
    return static_cast<int>(sessions_.size());
  }
  std::optional<Session> session(const std::string& key) {
    std::lock_guard<std::mutex> hold(mutex_);
    const auto found = sessions_.find(key);
    if (found == sessions_.end()) return std::nullopt;
    return found->second;
  }
  // The requests it keeps hold no body longer than this (the storage's are whole parts).
  // Unlimited unless told.
  void keepBodiesUpTo(std::size_t bytes) {
    std::lock_guard<std::mutex> hold(mutex_);
    keptBodyBytes_ = bytes;
  }
  // The session that completed the sermon video, with the bytes it joined, letting go of them
  // and of its parts and keeping only that it completed: a service that runs for hours need
  // not hold every sermon it took. None when no such session completed, or its bytes went.
  struct Completed {
    Session session;
    std::string bytes;
  };
  std::optional<Completed> takeCompleted(const std::string& sermonVideoID) {
    std::lock_guard<std::mutex> hold(mutex_);
    for (auto& [key, session] : sessions_) {
      if (session.sermonVideoID != sermonVideoID || !session.joined || session.bytesTaken) continue;
      session.parts.clear();
      session.bytesTaken = true;
      std::string bytes = std::exchange(*session.joined, std::string());
      return Completed{session, std::move(bytes)};
    }
    return std::nullopt;
  }
  // Every request to the clip service's operations and to the storage, in order of arrival.
  std::vector<Request> requests() {
    std::lock_guard<std::mutex> hold(mutex_);
    return requests_;
  }

 private:
  // The tries curl makes of one request: the first and up to five of its own.
  static constexpr int curlTries = 6;

  void keep(const Request& request) {
    requests_.push_back(request);
    if (request.body.size() > keptBodyBytes_) std::string().swap(requests_.back().body);
  }

  std::optional<Fault> takeFault(const std::string& step) {
    auto& queue = faults_[step];
    if (queue.empty()) return std::nullopt;
    Fault fault = queue.front();
    queue.pop_front();
    return fault;
  }

  // Lets the service go while the fault's latch holds the request.
  static void waitFor(const std::optional<Fault>& fault, std::unique_lock<std::mutex>& hold) {
    if (!fault || !fault->waitFirst) return;
    hold.unlock();
    fault->waitFirst();
    hold.lock();
  }

  // Sets the relay's fault on the answer about to go.
  void spoilAnswer(const Fault& fault) {
    if (fault.answerLost) relay_.dropNextAnswer();
    if (fault.answerHeld) relay_.holdNextAnswer();
    if (fault.afterAnswer) relay_.afterNextAnswer(fault.afterAnswer);
  }

  static Answer json(int status, const StreamBase::Json& body) {
    return {status, body.dump(), "application/json", {}};
  }
  static Answer refused(int status, const std::string& code) {
    return json(status, {{"error", {{"code", code}, {"message", "Refused by the test service"}}}});
  }

  std::string signature(const std::string& target, std::int64_t expires) const {
    return Platform::sha256Hex("test-secret|" + target + "|" + std::to_string(expires));
  }
  static std::int64_t clock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  Answer handle(const std::string& operation, const Request& request) {
    std::unique_lock<std::mutex> hold(mutex_);
    keep(request);
    StreamBase::Json body;
    try {
      body = StreamBase::parseJson(request.body);
    } catch (...) {
      return refused(400, "bad_body");
    }
    std::optional<Fault> fault;
    if (operation == "part") fault = takeFault("part " + body.value("part_number", StreamBase::Json()).dump());
    if (!fault) fault = takeFault(operation);
    waitFor(fault, hold);
    if (fault && fault->instead) return *fault->instead;
    if (!request.header("Authorization")) return refused(401, "unauthenticated");
    Answer answer = refused(404, "not_found");
    if (operation == "reserve") answer = reserve(body);
    if (operation == "part") answer = sign(body, fault.value_or(Fault{}));
    if (operation == "complete") answer = complete(body);
    if (operation == "abort") answer = abort(body);
    if (fault) spoilAnswer(*fault);
    return answer;
  }

  Session* byVideo(const StreamBase::Json& body) {
    for (auto& [key, session] : sessions_) {
      if (body.value("sermon_video_id", "") == session.sermonVideoID) return &session;
    }
    return nullptr;
  }

  Answer reserve(const StreamBase::Json& body) {
    const std::string key = body.at("idempotency_key");
    auto found = sessions_.find(key);
    if (found == sessions_.end()) {
      const std::string number = std::to_string(sessions_.size() + 1);
      Session made{key,
                   body.at("church_id"),
                   "session-" + number,
                   "video-" + number,
                   "sermon-" + number,
                   body.at("byte_size"),
                   0,
                   {},
                   std::nullopt,
                   false,
                   false};
      made.totalParts = (made.byteSize + partSize_ - 1) / partSize_;
      found = sessions_.emplace(key, made).first;
    }
    steps_.push_back("reserve " + key);
    const Session& session = found->second;
    return json(200, {{"sermon_video_id", session.sermonVideoID},
                      {"sermon_id", session.sermonID},
                      {"session_id", session.sessionID},
                      {"part_size", partSize_},
                      {"total_parts", session.totalParts}});
  }

  Answer sign(const StreamBase::Json& body, const Fault& fault) {
    const std::string sessionID = body.at("session_id");
    const std::int64_t number = body.at("part_number");
    steps_.push_back("part " + std::to_string(number));
    if (!fault.address.empty()) {
      return json(200, {{"url", fault.address}, {"headers", StreamBase::Json::object()}});
    }
    const std::string target = "/upload/" + sessionID + "/" + std::to_string(number);
    const std::int64_t expires = fault.expired ? clock() - 1 : clock() + 600;
    if (fault.cutAfter >= 0) relay_.cutAfter(fault.cutAfter, curlTries);
    server_.on(target, [this, sessionID, number](const Request& request) {
      return store(sessionID, number, request);
    });
    // The storage is reached through the relay, on the server's own scheme.
    const std::string server = server_.url("");
    const std::string address =
        server.substr(0, server.find("://")) + "://127.0.0.1:" + std::to_string(relay_.port()) +
        target + "?expires=" + std::to_string(expires) + "&signature=" + signature(target, expires);
    return json(200, {{"url", address}, {"headers", {{"Content-Type", "video/mp4"}}}});
  }

  Answer store(const std::string& sessionID, std::int64_t number, const Request& request) {
    std::unique_lock<std::mutex> hold(mutex_);
    keep(request);
    std::optional<Fault> fault = takeFault("put " + std::to_string(number));
    if (!fault) fault = takeFault("put");
    waitFor(fault, hold);
    if (fault && fault->instead) return *fault->instead;
    std::string expires;
    std::string signed_;
    for (const auto& [name, value] : request.query) {
      if (name == "expires") expires = value;
      if (name == "signature") signed_ = value;
    }
    if (request.method != "PUT" || request.header("Authorization")) {
      return {400, "<Error>Bad request</Error>", "text/xml", {}};
    }
    if (expires.empty() || signed_ != signature(request.path, std::stoll(expires))) {
      return {403, "<Error>SignatureDoesNotMatch</Error>", "text/xml", {}};
    }
    if (std::stoll(expires) < clock()) return {403, "<Error>Request has expired</Error>", "text/xml", {}};
    for (auto& [key, session] : sessions_) {
      if (session.sessionID != sessionID || session.aborted) continue;
      session.parts[number] = request.body;
      steps_.push_back("put " + std::to_string(number));
      if (fault) spoilAnswer(*fault);
      return {200, "", "text/plain", {{"ETag", "\"" + std::to_string(number) + "\""}}};
    }
    return {404, "<Error>NoSuchUpload</Error>", "text/xml", {}};
  }

  Answer complete(const StreamBase::Json& body) {
    Session* session = byVideo(body);
    if (!session || session->aborted) return refused(404, "not_found");
    // Completed before: its parts may be gone, and the answer is the same.
    if (session->joined) {
      steps_.push_back("complete");
      return json(200, StreamBase::Json::object());
    }
    std::string joined;
    for (std::int64_t n = 1; n <= session->totalParts; ++n) {
      const auto part = session->parts.find(n);
      if (part == session->parts.end()) return refused(409, "complete_failed");
      joined += part->second;
    }
    if (static_cast<std::int64_t>(joined.size()) != session->byteSize) {
      return refused(409, "complete_failed");
    }
    session->joined = joined;
    steps_.push_back("complete");
    return json(200, StreamBase::Json::object());
  }

  Answer abort(const StreamBase::Json& body) {
    Session* session = byVideo(body);
    if (!session) return refused(404, "not_found");
    session->aborted = true;
    session->parts.clear();
    steps_.push_back("abort");
    return json(200, StreamBase::Json::object());
  }

  TestSupport::LocalWebServer& server_;
  TestSupport::CuttingRelay& relay_;
  const std::int64_t partSize_;
  std::mutex mutex_;
  std::map<std::string, std::deque<Fault>> faults_;
  std::map<std::string, Session> sessions_;
  std::vector<std::string> steps_;
  std::vector<Request> requests_;
  std::size_t keptBodyBytes_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace Pellora
