/*
 * Tells a queue whether the machine has a default route, by dumping the kernel's routes once at
 * the start and again after each batch of link or route notices. One thread owned by the monitor
 * does the waiting and the dumps, each dump on a fresh socket, and passes on only changes of the
 * answer. A shared flag silences updates still queued after a cancel, and an eventfd wakes the
 * thread so that it can be joined.
 */
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Base/Descriptor.h"
#include "Platform/Dispatch/ThreadName.h"
#include "Platform/Net/PathMonitor.h"

namespace Platform {

namespace {

// A route dump larger than this is not read further (a machine has a handful of routes).
constexpr std::size_t dumpLimit = 4 << 20;

// The groups are the multicast notices to subscribe to; 0 gives a socket for requests alone. The
// caller owns the descriptor, and -1 means failure.
int routeSocket(unsigned groups) {
  const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd < 0) return -1;
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = groups;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Asks the kernel for every route and looks for a default one; nothing when it cannot ask.
std::optional<bool> defaultRouteNow() {
  const Descriptor socket(routeSocket(0));
  if (socket.get() < 0) return std::nullopt;
  // Bounds each wait for an answer to one second, since cancel joins the thread that may be
  // waiting here.
  const timeval wait{1, 0};
  ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  struct {
    nlmsghdr header;
    rtmsg route;
  } request{};
  request.header.nlmsg_len = sizeof request;
  request.header.nlmsg_type = RTM_GETROUTE;
  request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  request.header.nlmsg_seq = 1;
  // No particular family, so one dump covers IPv4 and IPv6 routes.
  request.route.rtm_family = AF_UNSPEC;
  if (::send(socket.get(), &request, sizeof request, 0) != static_cast<ssize_t>(sizeof request)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> buffer(64 * 1024);
  std::size_t read = 0;
  while (read < dumpLimit) {
    const ssize_t got = ::recv(socket.get(), buffer.data(), buffer.size(), 0);
    // A timeout or error means unknown, which is kept apart from having no default route.
    if (got <= 0) return std::nullopt;
    read += static_cast<std::size_t>(got);
    const std::span<const std::uint8_t> part(buffer.data(), static_cast<std::size_t>(got));
    if (holdsDefaultRoute(part)) return true;
    // The dump ends with a message of its own.
    for (std::size_t at = 0; at + sizeof(nlmsghdr) <= part.size();) {
      nlmsghdr header;
      std::memcpy(&header, part.data() + at, sizeof header);
      if (header.nlmsg_type == NLMSG_DONE) return false;
      if (header.nlmsg_type == NLMSG_ERROR) return std::nullopt;
      // A shorter length could not be stepped over; 0 would keep the loop on the same message
      // forever.
      if (header.nlmsg_len < sizeof header) break;
      at += NLMSG_ALIGN(header.nlmsg_len);
    }
  }
  return std::nullopt;
}

class NetlinkPathMonitor final : public PathMonitor {
 public:
  ~NetlinkPathMonitor() override { cancel(); }

  void start(TaskQueue& queue, Update update) override {
    if (started_) return;
    started_ = true;
    // Made before the thread starts, because the thread polls it.
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread([this, &queue, update = std::move(update)] { watch(queue, update); });
  }

  void cancel() override {
    // Cleared first, so updates already queued do nothing when their turn comes. A second call, as
    // from the destructor, finds no thread and no descriptor left.
    live_->store(false);
    if (thread_.joinable()) {
      const std::uint64_t one = 1;
      if (wake_ >= 0 && ::write(wake_, &one, sizeof one) != sizeof one) {
        // The thread also stops at the next notice it sees.
      }
      thread_.join();
    }
    if (wake_ >= 0) ::close(wake_);
    wake_ = -1;
  }

 private:
  void watch(TaskQueue& queue, const Update& update) {
    nameCurrentThread("Tessary path watch");
    // Subscribed before the first dump, so a change between that dump and the poll still waits
    // here as a notice.
    const Descriptor notices(routeSocket(RTMGRP_LINK | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE));
    std::optional<bool> told;
    const auto tell = [&](bool satisfied) {
      if (told == satisfied) return;
      told = satisfied;
      // Captures the shared flag and not the monitor, so it may run after the monitor is gone.
      queue.async([live = live_, update, satisfied] {
        if (live->load()) update(satisfied);
      });
    };
    // An unknown first answer counts as unsatisfied; later on, an unknown answer leaves the last
    // one standing.
    tell(notices.get() >= 0 && defaultRouteNow().value_or(false));
    if (notices.get() < 0) return;
    std::array<pollfd, 2> waits{pollfd{notices.get(), POLLIN, 0}, pollfd{wake_, POLLIN, 0}};
    std::vector<std::uint8_t> drained(64 * 1024);
    while (live_->load()) {
      if (::poll(waits.data(), waits.size(), -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (waits[1].revents != 0) return;
      // Whatever changed, the routes are looked at afresh; a full notice queue just means more
      // changes than were read.
      while (::recv(notices.get(), drained.data(), drained.size(), MSG_DONTWAIT) > 0) {
      }
      if (const auto now = defaultRouteNow()) tell(*now);
    }
  }

  bool started_ = false;
  int wake_ = -1;
  std::shared_ptr<std::atomic<bool>> live_ = std::make_shared<std::atomic<bool>>(true);
  std::thread thread_;
};

}  // namespace

std::unique_ptr<PathMonitor> netlinkPathMonitor() { return std::make_unique<NetlinkPathMonitor>(); }

bool holdsDefaultRoute(std::span<const std::uint8_t> messages) {
  std::size_t at = 0;
  while (at + sizeof(nlmsghdr) <= messages.size()) {
    nlmsghdr header;
    std::memcpy(&header, messages.data() + at, sizeof header);
    // With 28 bytes left, a message claiming 40 ends the walk before anything past the buffer is
    // read.
    if (header.nlmsg_len < sizeof header || header.nlmsg_len > messages.size() - at) break;
    if (header.nlmsg_type == RTM_NEWROUTE && header.nlmsg_len >= NLMSG_LENGTH(sizeof(rtmsg))) {
      rtmsg route;
      std::memcpy(&route, messages.data() + at + NLMSG_HDRLEN, sizeof route);
      const bool down = (route.rtm_flags & (RTNH_F_LINKDOWN | RTNH_F_DEAD)) != 0;
      if (route.rtm_dst_len == 0 && route.rtm_type == RTN_UNICAST &&
          route.rtm_table == RT_TABLE_MAIN && !down) {
        return true;
      }
    }
    // Messages start on 4-byte boundaries: a length of 30 moves on by 32. If that passes the end,
    // the loop condition stops the walk.
    at += NLMSG_ALIGN(header.nlmsg_len);
  }
  return false;
}

}  // namespace Platform
