#pragma once

#include <sched.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace TestSupport {

// A network of the test's own in which one loopback address, `address`, answers nothing: a
// connection to it is neither made nor refused, as to a server that has gone silent. Its
// packets go out on the namespace's loopback link and, being for no address of the namespace,
// are dropped there; nothing leaves the namespace, and outside it the address is only
// loopback.
class SilentNetwork {
 public:
  static constexpr const char* address = "127.0.0.2";

  // Whether this machine lets the test make a network namespace at all (tried on a thread of
  // its own, which ends with it).
  static bool possible() {
    bool made = false;
    std::thread([&] { made = ::unshare(CLONE_NEWNET) == 0; }).join();
    return made;
  }

  // Moves the calling thread into a new namespace with the silent address; gives what went
  // wrong, or nothing. Threads started afterwards by this one share the namespace, so call it
  // in a process of its own (TestSupport::inProcessOfItsOwn) before anything starts a thread
  // that opens sockets.
  static std::string enter() {
    if (::unshare(CLONE_NEWNET) != 0) return "no network namespace could be made";
    // Without the loopback block's local route, only 127.0.0.1 stays an address of the
    // namespace; the silent address is routed out on the loopback link and nobody takes it.
    const std::string routes =
        "ip link set lo up && ip route del local 127.0.0.0/8 dev lo table local && "
        "ip route add " + std::string(address) + "/32 dev lo";
    if (std::system(routes.c_str()) != 0) {
      return "the namespace's routes could not be set";
    }
    return "";
  }
};

}  // namespace TestSupport
