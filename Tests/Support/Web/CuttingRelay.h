#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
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
//
// Besides the faults, which it keeps until told otherwise:
// - `setPace(bytesPerSecond)`: lets the clients' bytes, those of every connection together, on
//   to the server no faster than that (0, as at first: as fast as they come), so that an upload
//   lasts long enough to be watched. Answers are never held back.
// - `refuseConnections()`: ends the connections open now and closes each new one as soon as it
//   is made, before anything reaches the server (the server out of reach: no request gets any
//   answer), until `acceptConnections()`.
// Any thread may call any of these.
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
  void setPace(double bytesPerSecond);
  void refuseConnections();
  void acceptConnections();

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
  // How many bytes to read from a client at once: a twentieth of a second's worth when paced.
  std::size_t paceChunk(std::size_t most);
  // Waits until the pace lets `count` more bytes go; false when the relay ends meanwhile.
  bool waitForPace(std::int64_t count);
  // Notes a socket as open, to be ended by a refusal; false, noting nothing, while refusing.
  bool track(int socket);
  void untrack(int socket);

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
  double pace_ = 0;
  std::chrono::steady_clock::time_point paceFree_;
  bool refusing_ = false;
  std::set<int> open_;
  std::thread acceptor_;
  std::vector<std::thread> relays_;
};

}  // namespace TestSupport
