/*
 * Replaces the global operator new and delete with versions that tally allocations per thread and
 * end the program when one happens inside a real-time section. The operators go through allocate,
 * allocateAligned or release, which call guard before touching the heap and then update the
 * thread-local counters that current() reads. Because the counters belong to one thread, they need
 * no lock, and a block freed on another thread lowers that thread's bytes, not its maker's.
 */
#include "Support/Allocations/ThreadAllocations.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "Platform/RealTime/RealTimeSection.h"

namespace {

// Constant-initialised, so touching them from inside operator new needs no allocation.
constinit thread_local std::int64_t allocatedHere = 0;
constinit thread_local std::int64_t releasedHere = 0;
constinit thread_local std::int64_t grownHere = 0;
constinit thread_local std::int64_t bytesHere = 0;
constinit thread_local bool allowed = false;

// Writes straight to the descriptor, since a buffered stream could itself allocate.
void say(const char* text) {
  const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)written;
}

// An allocation or release inside a real-time section ends the program: the message names the
// section, and the abort leaves the stack of the culprit to the debugger or the sanitizer.
void guard(const char* what) {
  const char* section = Platform::RealTimeSection::current();
  if (section == nullptr || allowed) return;
  allowed = true;  // the message below may allocate
  say("\n*** ");
  say(what);
  say(" inside the real-time section \"");
  say(section);
  say("\"\n");
  std::abort();
}

void count(void* memory) {
  ++allocatedHere;
  if (Platform::RealTimeGrowth::underway()) ++grownHere;
  // The usable size is counted because release has only the pointer to go by: the same figure is
  // added and later subtracted, so a block made and freed on one thread nets zero.
  bytesHere += static_cast<std::int64_t>(::malloc_usable_size(memory));
}

void* allocate(std::size_t size) {
  guard("operator new");
  // malloc(0) may return null, which would look like a failure here, so an empty request takes one
  // byte.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    count(memory);
    return memory;
  }
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  guard("operator new");
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
    count(memory);
    return memory;
  }
  throw std::bad_alloc();
}

void release(void* memory) {
  // Deleting null is neither counted nor guarded, so it is permitted inside a real-time section.
  if (memory == nullptr) return;
  guard("operator delete");
  ++releasedHere;
  // The size must be read before free, while the block is still valid.
  bytesHere -= static_cast<std::int64_t>(::malloc_usable_size(memory));
  std::free(memory);
}

}  // namespace

namespace TestSupport {

ThreadAllocations ThreadAllocations::current() {
  return {allocatedHere, releasedHere, grownHere, bytesHere};
}

// Remembering the previous flag lets these objects nest: when an inner one ends, the outer one's
// permission still holds.
AllowAllocations::AllowAllocations() noexcept : outer_(allowed) { allowed = true; }

AllowAllocations::~AllowAllocations() { allowed = outer_; }

}  // namespace TestSupport

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
// The size and alignment that some forms receive are ignored, as free takes blocks from both
// malloc and aligned_alloc.
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { release(memory); }
