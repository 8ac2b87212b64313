/*
 * Keeps the calling thread's outermost section name and its depth of growth scopes; each object
 * saves the name it found and restores it on destruction, so scopes must end in reverse order of
 * their making.
 */
#include "Platform/RealTime/RealTimeSection.h"

namespace Platform {

namespace {

// Constant-initialised, so reading it from inside operator new needs no allocation.
constinit thread_local const char* currentSection = nullptr;
constinit thread_local int growthDepth = 0;

}  // namespace

RealTimeSection::RealTimeSection(const char* name) noexcept : outer_(currentSection) {
  if (outer_ == nullptr) currentSection = name;
}

RealTimeSection::~RealTimeSection() { currentSection = outer_; }

const char* RealTimeSection::current() noexcept { return currentSection; }

RealTimeGrowth::RealTimeGrowth() noexcept : section_(currentSection) {
  // Until the destructor restores the name, `current` reports no section.
  currentSection = nullptr;
  ++growthDepth;
}

RealTimeGrowth::~RealTimeGrowth() {
  --growthDepth;
  currentSection = section_;
}

bool RealTimeGrowth::underway() noexcept { return growthDepth > 0; }

}  // namespace Platform
