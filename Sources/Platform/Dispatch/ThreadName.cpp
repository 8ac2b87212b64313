#include "Platform/Dispatch/ThreadName.h"

#include <pthread.h>

namespace Platform {

namespace {

constexpr std::size_t maximumNameBytes = 15;

bool continuesACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string threadName(std::string_view label) {
  if (label.size() <= maximumNameBytes) return std::string(label);
  std::size_t end = maximumNameBytes;
  // Never end inside a UTF-8 sequence: tools show a broken name as garbage.
  while (end > 0 && continuesACharacter(label[end])) --end;
  return std::string(label.substr(0, end));
}

void nameCurrentThread(std::string_view label) {
  pthread_setname_np(pthread_self(), threadName(label).c_str());
}

}  // namespace Platform
