#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "Platform/Base/Failure.h"
#include "Platform/Dispatch/TaskQueue.h"

namespace Platform {

// How the running app hears the addresses that the desktop hands to a second start of it (a
// browser's return to the app's URL scheme): the running instance listens on a Unix socket of
// its own, and a second instance forwards its address there and exits.
//
// The socket lives in a folder only the user may enter ($XDG_RUNTIME_DIR/Tessary, mode 0700);
// a connection counts only from a process of the same user (SO_PEERCRED), and only one line of
// at most `longestLine` bytes, starting with the app's scheme and "://", holding no control
// characters. Every accepted address is handed to the main queue, in the order they came.
class CallbackListener {
 public:
  static constexpr std::size_t longestLine = 8 * 1024;
  // How long one connection may take to send its line.
  static constexpr int lineMilliseconds = 2000;

  using Receive = std::function<void(std::string address)>;

  // "<$XDG_RUNTIME_DIR>/Tessary/<name>"; nothing without an absolute $XDG_RUNTIME_DIR.
  static std::optional<std::filesystem::path> socketPath(std::string_view name);

  // Listens at the path until the listener ends. Fails with `std::errc::address_in_use` when
  // another instance listens there already (a socket left behind by one that ended is
  // replaced), and when the folder is not the user's own or the path does not fit a socket.
  static Expected<std::unique_ptr<CallbackListener>> listen(const std::filesystem::path& socket,
                                                            std::string scheme, TaskQueue& main,
                                                            Receive receive);

  // Stops listening and removes the socket.
  ~CallbackListener();
  CallbackListener(const CallbackListener&) = delete;
  CallbackListener& operator=(const CallbackListener&) = delete;

  // Whether a line is an address the listener hands on.
  static bool accepts(std::string_view line, std::string_view scheme);

 private:
  CallbackListener(std::filesystem::path socket, int listening, int wake, std::string scheme,
                   TaskQueue& main, Receive receive);
  void run();
  void serve(int connection);

  const std::filesystem::path socket_;
  const int listening_;
  const int wake_;
  const std::string scheme_;
  TaskQueue& main_;
  const std::shared_ptr<Receive> receive_;
  std::thread thread_;
};

// The second instance's part: sends the address as one line to the listener at the socket.
Expected<void> forwardCallback(const std::filesystem::path& socket, std::string_view address);

}  // namespace Platform
