#pragma once

#include <memory>
#include <vector>

namespace Platform {

// For a holder that keeps what it handed to a real-time thread until that thread has let go,
// so that the last reference is never dropped there: moves every pointer in `kept` that the
// holder alone holds now into `released`, for the caller to let go of off the real-time thread.
// Only those who still hold an object can hand it on, so once `kept` holds the only reference
// nobody gains one again.
template <class T>
void takeLastReferences(std::vector<std::shared_ptr<T>>& kept,
                        std::vector<std::shared_ptr<T>>& released) {
  for (auto each = kept.begin(); each != kept.end();) {
    if (each->use_count() == 1) {
      released.push_back(std::move(*each));
      each = kept.erase(each);
    } else {
      ++each;
    }
  }
}

}  // namespace Platform
