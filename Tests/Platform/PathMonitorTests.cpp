/*
 * Builds rtnetlink route messages in memory and checks whether holdsDefaultRoute finds a usable
 * default route in them. No socket is opened, so the result does not depend on the machine's
 * routes. One test varies the fields of whole messages, the other cuts the bytes short or zeroes
 * them.
 */
#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cstring>
#include <vector>

#include "Platform/Net/PathMonitor.h"

namespace Platform {
namespace {

// Left at its defaults, this is a usable default route: destination length 0, unicast, in the main
// table, no flags. The cases change one field each, so a refusal points to that field.
struct Route {
  std::uint16_t type = RTM_NEWROUTE;
  std::uint8_t destinationLength = 0;
  std::uint8_t kind = RTN_UNICAST;
  std::uint8_t table = RT_TABLE_MAIN;
  unsigned flags = 0;
};

// Route messages as the kernel writes them, each with a gateway attribute after it.
std::vector<std::uint8_t> messages(const std::vector<Route>& routes) {
  std::vector<std::uint8_t> bytes;
  for (const Route& route : routes) {
    // 16 bytes of header, 12 of rtmsg and 8 for the attribute make 36, already a multiple of four,
    // so messages follow each other without a gap.
    const std::size_t length = NLMSG_LENGTH(sizeof(rtmsg) + RTA_SPACE(4));
    const std::size_t at = bytes.size();
    bytes.resize(at + NLMSG_ALIGN(length));
    nlmsghdr header{};
    header.nlmsg_len = static_cast<std::uint32_t>(length);
    header.nlmsg_type = route.type;
    rtmsg body{};
    body.rtm_family = AF_INET;
    body.rtm_dst_len = route.destinationLength;
    body.rtm_type = route.kind;
    body.rtm_table = route.table;
    body.rtm_flags = route.flags;
    std::memcpy(bytes.data() + at, &header, sizeof header);
    std::memcpy(bytes.data() + at + NLMSG_HDRLEN, &body, sizeof body);
  }
  return bytes;
}

TEST(PathMonitor, OnlyAUsableDefaultRouteSatisfies) {
  const Route usable;
  Route subnet;
  subnet.destinationLength = 24;
  Route local;
  local.table = RT_TABLE_LOCAL;
  Route unreachable;
  unreachable.kind = RTN_UNREACHABLE;
  Route down;
  down.flags = RTNH_F_LINKDOWN;
  Route dead;
  dead.flags = RTNH_F_DEAD;
  Route removed;
  removed.type = RTM_DELROUTE;
  const struct {
    std::vector<Route> routes;
    bool satisfied;
  } cases[] = {
      {{}, false},
      {{usable}, true},
      {{subnet}, false},
      {{subnet, local, usable}, true},
      {{local}, false},
      {{unreachable}, false},
      {{down}, false},
      {{dead}, false},
      {{down, usable}, true},
      {{removed}, false},
  };
  for (const auto& given : cases) {
    EXPECT_EQ(holdsDefaultRoute(messages(given.routes)), given.satisfied);
  }
}

TEST(PathMonitor, MessagesCutShortEndTheReading) {
  std::vector<std::uint8_t> bytes = messages({Route{}});
  // The message claims more bytes than there are.
  bytes.resize(bytes.size() - 8);
  // 28 of 36 bytes are left: header and route body are still whole, so only the check of the
  // claimed length refuses them.
  EXPECT_FALSE(holdsDefaultRoute(bytes));
  // A length below a header's cannot make the reading go round for ever.
  std::vector<std::uint8_t> zero(sizeof(nlmsghdr) * 2, 0);
  // Stepping on by a length of 0 would stay on the same header.
  EXPECT_FALSE(holdsDefaultRoute(zero));
  // A subnet route first, then a default route cut off.
  Route subnet;
  subnet.destinationLength = 16;
  std::vector<std::uint8_t> both = messages({subnet, Route{}});
  both.resize(both.size() - 1);
  // 71 bytes are left of 72. The first message is read and is no default route; the second claims
  // 36 bytes and has 35.
  EXPECT_FALSE(holdsDefaultRoute(both));
}

}  // namespace
}  // namespace Platform
