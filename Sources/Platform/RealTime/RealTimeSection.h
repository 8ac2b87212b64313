#pragma once

namespace Platform {

// Marks the calling thread as being inside a real-time section while the object lives: work a
// real-time thread does once per frame or block (the live tick, the mix of one block, handing
// their results to sinks), which must not allocate, free, log, wait or take a lock other than
// an `UnfairLock` for a few words. Sections nest; the outermost one names them all. Marking
// costs two thread-local accesses and is there in every build: the test programs check it in
// their operator new and delete, so any test that makes such a thread allocate fails, naming
// the section.
class RealTimeSection {
 public:
  // `name` outlives the section (a string literal).
  explicit RealTimeSection(const char* name) noexcept;
  ~RealTimeSection();
  RealTimeSection(const RealTimeSection&) = delete;
  RealTimeSection& operator=(const RealTimeSection&) = delete;

  // The name of the outermost section the calling thread is in; null outside every section.
  static const char* current() noexcept;

 private:
  const char* outer_;
};

// Inside a real-time section, lets the calling thread allocate while a store with a fixed limit
// grows towards it (a picture pool making a picture on first need): such growth is bounded over
// the store's life, so a steady section still allocates nothing. Used around that growth only.
class RealTimeGrowth {
 public:
  RealTimeGrowth() noexcept;
  ~RealTimeGrowth();
  RealTimeGrowth(const RealTimeGrowth&) = delete;
  RealTimeGrowth& operator=(const RealTimeGrowth&) = delete;

  // Whether the calling thread is inside such growth now, so that a count of allocations can
  // tell the bounded growth from the rest.
  static bool underway() noexcept;

 private:
  const char* section_;
};

}  // namespace Platform
