#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// A TCP relay on 127.0.0.1 between a client and a server on this computer, which spoils one
// exchange on the test's word. It sees only bytes (TLS passes through it untouched), so a
// fault on an answer is best set by the server's own script while it handles the request:
// the next bytes the server sends are then that request's answer.
//
// - `cutAfter(n, times)`: forwards n more bytes from the client, then closes both sides (a
//   request cut mid-body), and does so again on the next connections until it has cut `times`
//   (a client may send a request again by itself on a fresh connection).
// - `dropNextAnswer()`: closes both sides as soon as the server starts its next answer,
//   forwarding none of it (a request that went out whole and was never answered).
// - `holdNextAnswer()`: keeps the server's next answer, and everything after it on that
//   connection, from the client, while the connection stays open (an answer that never comes).
// - `afterNextAnswer(action)`: runs the action once the next answer's first bytes reached the
//   client.
// Each answer fault acts once; `pass()` takes back every fault not yet acted.
class CuttingRelay {
 public:
  explicit CuttingRelay(int serverPort);
  ~CuttingRelay();
  CuttingRelay(const CuttingRelay&) = delete;
  CuttingRelay& operator=(const CuttingRelay&) = delete;

  void cutAfter(std::int64_t clientBytes, int times = 1);
  void dropNextAnswer();
  void holdNextAnswer();
  void afterNextAnswer(std::function<void()> action);
  void pass();

  int port() const { return port_; }
  // How many exchanges a fault has spoiled so far.
  int spoiled();

 private:
  enum class AnswerFault { none, drop, hold, notify };

  void accept();
  void relay(int client);
  // Of `count` bytes from the client, how many go on; `close` is set when the connection ends
  // after them.
  std::int64_t forwardFromClient(std::int64_t count, bool& close);
  AnswerFault takeAnswerFault(std::function<void()>& action);

  const int serverPort_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::mutex mutex_;
  std::int64_t cutAfter_ = 0;
  std::int64_t cutLeft_ = 0;
  int cutsLeft_ = 0;
  AnswerFault answerFault_ = AnswerFault::none;
  std::function<void()> answerAction_;
  int spoiled_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> relays_;
};

}  // namespace TestSupport
