#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct pw_thread_loop;
struct pw_context;
struct pw_core;
struct pw_stream;

namespace TestSupport {

// Stands in for the screen-cast node of the compositor's portal backend, which
// xdg-desktop-portal-wlr cannot make without a DMA-BUF renderer (no GPU here): a PipeWire video
// source of the test's own, thirty pictures a second in shared memory, each showing the four
// colours of the X11 test pattern (`TestPattern`), one a quarter. Its buffers can say what is
// not so, as a faulty producer's would.
class FakeScreenCastNode {
 public:
  struct Script {
    int width = 640;
    int height = 360;
    int padding = 0;          // bytes after each row
    bool redFirst = false;    // red-green-blue order, a format the screen's reader does not take
    bool overstates = false;  // the chunks claim twice the stride and more bytes than there are
  };

  // Connects over the descriptor (taken over) and waits up to 20 s for the node to be there.
  FakeScreenCastNode(int pipeWire, Script script);
  ~FakeScreenCastNode();
  FakeScreenCastNode(const FakeScreenCastNode&) = delete;
  FakeScreenCastNode& operator=(const FakeScreenCastNode&) = delete;

  const std::string& failure() const { return failure_; }
  std::uint32_t node() const { return node_; }
  // Pictures handed to PipeWire so far.
  std::int64_t sent() const { return sent_; }
  // Sends no more pictures until told to go on, as a compositor does for a screen that does not
  // change.
  void hold(bool held);
  // Removes the node, as a compositor does when the cast or its output ends.
  void end();

 private:
  friend struct FakeScreenCastNodeEvents;
  struct Listeners;

  void paint(void* buffer);
  void schedule(bool running);

  const Script script_;
  pw_thread_loop* loop_ = nullptr;
  pw_context* context_ = nullptr;
  pw_core* core_ = nullptr;
  pw_stream* stream_ = nullptr;
  std::unique_ptr<Listeners> listeners_;
  std::vector<std::uint8_t> topRow_;
  std::vector<std::uint8_t> bottomRow_;
  std::uint32_t node_ = 0;
  std::atomic<std::int64_t> sent_{0};
  std::string failure_;
};

}  // namespace TestSupport
