#pragma once

// How the board's operations hand work to its workers and answer; for its own sources only.

#include <utility>

#include "Studio/Library/LibraryBoard.h"

namespace Studio {

// Runs a completion that may be empty.
template <class Done, class... Values>
void finish(const Done& done, Values&&... values) {
  if (done) done(std::forward<Values>(values)...);
}

// The failure as the user is told of it: the problem itself, or the sentence of any other
// failure as a problem worth trying again.
inline BrevaneWeb::Problem asProblem(const BrevaneWeb::WebFailure& failure) {
  if (const BrevaneWeb::Problem* problem = BrevaneWeb::problemIn(failure)) return *problem;
  return {BrevaneWeb::Problem::Kind::retry, BrevaneWeb::describe(failure)};
}

// The worker reads only copies: the library value and the token it shares with the board.
template <class Work, class Then>
void LibraryBoard::run(Platform::TaskQueue& worker, Work work, Then then) {
  worker.async([weak = weak_from_this(), &main = main_, library = library_,
                cancellation = cancellation_, work = std::move(work),
                then = std::move(then)]() mutable {
    auto result = work(library, cancellation);
    main.async([weak = std::move(weak), result = std::move(result),
                then = std::move(then)]() mutable {
      if (const auto board = weak.lock()) then(*board, std::move(result));
    });
  });
}

}  // namespace Studio
