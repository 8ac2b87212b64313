#pragma once

#include <functional>
#include <memory>

namespace QovVovividir {

// What a make of pages is: a conversion runs a presentation app, a download only waits on the
// network.
enum class MakeKind { conversion, download };

// Starts makes of pages each on a thread of its own, never joined (the app's end must not wait
// for one), so that no make waits behind another of a different kind. Conversions are bounded:
// each runs an office suite of its own, and a dozen presentations dropped at once must not start
// a dozen; those past the bound wait their turn on their own thread. Downloads are not bounded:
// the choose step starts one at a time.
class MakeLanes {
 public:
  explicit MakeLanes(int conversionsAtOnce);

  // Any thread.
  void start(MakeKind kind, std::function<void()> make) const;

 private:
  struct Gate;
  std::shared_ptr<Gate> conversions_;
};

}  // namespace QovVovividir
