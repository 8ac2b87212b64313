// Stands in for the app's second start by the desktop with a callback address: it hands the
// address to the running instance's socket and exits.
#include <cstdio>

#include "Platform/WebAuth/CallbackListener.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: forward-callback SOCKET ADDRESS\n");
    return 2;
  }
  return Platform::forwardCallback(argv[1], argv[2]) ? 0 : 1;
}
