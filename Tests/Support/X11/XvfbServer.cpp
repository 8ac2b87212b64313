/*
 * Starts Xvfb with a fresh cookie, learns its display number through a pipe and lists the cookie
 * for this process's clients. The steps depend on each other: the cookie file must exist before
 * the server starts, and the number must be known before the cookie can be listed. The first step
 * that fails leaves its reason in failure_ and ends the constructor, stopping the server if it
 * already runs. display_ is set last, so a non-empty one means that the cookie was listed. setEDID
 * works apart from this, as an ordinary client with a short connection of its own.
 */
#include "Support/X11/XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "Support/ChildProcess.h"
#include "Support/X11/XAuthority.h"

namespace TestSupport {

XvfbServer::XvfbServer(int width, int height, int screens) {
  const auto cookie = XAuthority::newCookie();
  if (!cookie) {
    failure_ = "no random bytes for a cookie";
    return;
  }
  cookie_ = *cookie;
  const auto serverFile = folder_ / "server.xauth";
  failure_ = XAuthority::writeServerFile(serverFile, cookie_);
  if (!failure_.empty()) return;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    failure_ = std::string("cannot make a pipe: ") + std::strerror(errno);
    return;
  }
  // The child inherits the pipe's write end under the same descriptor number, which is why the
  // number can be passed as text.
  std::vector<std::string> arguments{"/usr/bin/Xvfb", "-displayfd", std::to_string(pipeFds[1])};
  for (int screen = 0; screen < screens; ++screen) {
    arguments.insert(arguments.end(),
                     {"-screen", std::to_string(screen),
                      std::to_string(width) + "x" + std::to_string(height) + "x24"});
  }
  // With -noreset the server keeps its state when its last client leaves, so a property set over a
  // short connection, as in setEDID, remains.
  arguments.insert(arguments.end(),
                   {"-nolisten", "tcp", "-noreset", "-auth", serverFile.string()});
  const int readEnd = pipeFds[0];
  pid_ = startChild(std::move(arguments), {"PATH=/usr/bin:/bin"}, [readEnd] { close(readEnd); });
  if (pid_ < 0) {
    failure_ = std::string("cannot start Xvfb: ") + std::strerror(errno);
    close(pipeFds[0]);
    close(pipeFds[1]);
    return;
  }
  // While this process held a write end, read would never report the end of the pipe, and a server
  // that died early would look like a slow one.
  close(pipeFds[1]);

  // Xvfb writes the display number and a line feed once it accepts clients.
  std::string number;
  // One deadline covers the whole loop, so a number that arrives in pieces does not extend the
  // wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (number.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    pollfd wait{pipeFds[0], POLLIN, 0};
    // The time left is checked first because poll takes a negative timeout as no limit.
    if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0) {
      failure_ = "Xvfb did not report its display within 20 s";
      break;
    }
    char buffer[16];
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got <= 0) {
      failure_ = "Xvfb ended before it was ready";
      break;
    }
    // The number may come in parts: "9" and then "9\n" make "99\n", which gives display number
    // "99" and display ":99".
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  if (!failure_.empty()) {
    stop();
    return;
  }
  const std::string displayNumber = number.substr(0, number.find('\n'));
  failure_ = XAuthority::listForClients(displayNumber, cookie_);
  if (!failure_.empty()) {
    stop();
    return;
  }
  display_ = ":" + displayNumber;
}

XvfbServer::~XvfbServer() {
  stop();
  // substr(1) drops the colon, since the cookie is listed under the bare number.
  if (!display_.empty()) XAuthority::unlistForClients(display_.substr(1), cookie_);
}

void XvfbServer::stop() {
  endChild(pid_);
  // The destructor calls stop again after an explicit one; forgetting the id keeps it from naming
  // a process that has since been given the same number.
  pid_ = -1;
}

std::string XvfbServer::setEDID(const std::string& output, const std::vector<std::uint8_t>& edid,
                                int screen) const {
  xcb_connection_t* x = xcb_connect(display_.c_str(), nullptr);
  // The connection is owned before it is checked, because a failed one must be disconnected as
  // well.
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(x,
                                                                                  xcb_disconnect);
  if (xcb_connection_has_error(x) != 0) return "cannot reach " + display_;
  const auto freed = [](void* reply) { std::free(reply); };
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(freed)> atom(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, 4, "EDID"), nullptr), freed);
  auto roots = xcb_setup_roots_iterator(xcb_get_setup(x));
  // rem counts the screens from the current one on. Asking for screen 1 on a server with one
  // screen steps once, leaves rem at 0 and is reported as missing.
  for (int skipped = 0; skipped < screen && roots.rem > 0; ++skipped) xcb_screen_next(&roots);
  if (roots.rem == 0) return "no screen " + std::to_string(screen) + " on " + display_;
  const std::unique_ptr<xcb_randr_get_screen_resources_current_reply_t, decltype(freed)> resources(
      xcb_randr_get_screen_resources_current_reply(
          x, xcb_randr_get_screen_resources_current(x, roots.data->root), nullptr),
      freed);
  if (!atom || !resources) return "no RandR on " + display_;
  const xcb_randr_output_t* outputs =
      xcb_randr_get_screen_resources_current_outputs(resources.get());
  for (int i = 0; i < xcb_randr_get_screen_resources_current_outputs_length(resources.get()); ++i) {
    const std::unique_ptr<xcb_randr_get_output_info_reply_t, decltype(freed)> info(
        xcb_randr_get_output_info_reply(
            x, xcb_randr_get_output_info(x, outputs[i], resources->config_timestamp), nullptr),
        freed);
    if (!info) continue;
    // The name in the reply has no terminating zero, so its length has to be passed along.
    const std::string name(
        reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
        static_cast<std::size_t>(xcb_randr_get_output_info_name_length(info.get())));
    if (name != output) continue;
    // The checked request lets xcb_request_check wait for the server's verdict; null means that
    // the property was set.
    xcb_generic_error_t* error = xcb_request_check(
        x, xcb_randr_change_output_property_checked(
               x, outputs[i], atom->atom, XCB_ATOM_INTEGER, 8, XCB_PROP_MODE_REPLACE,
               static_cast<std::uint32_t>(edid.size()), edid.data()));
    if (error == nullptr) return {};
    std::free(error);
    return "the server refused the EDID";
  }
  return "no output named " + output;
}

}  // namespace TestSupport
