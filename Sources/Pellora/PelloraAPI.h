#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BrevaneWeb/WebFailure.h"
#include "Pellora/Account.h"
#include "Pellora/Precheck.h"
#include "Pellora/Reservation.h"
#include "Pellora/SentSermon.h"
#include "Pellora/SignedPart.h"
#include "Pellora/SourceMark.h"
#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/HttpSession.h"
#include "Platform/Time/Date.h"
#include "StreamBase/Coding/Json.h"

namespace Pellora {

// How long each kind of clip-service request may take in all, however steadily its bytes move,
// so a service or a storage that trickles its answer cannot hold an upload for hours.
struct ClipDeadlines {
  // A JSON post (a reservation, a part's signature, the sent list): answers of a few
  // kilobytes, after the service's own work.
  double postSeconds = 180;
  // A part's upload: this long to set up, then its bytes at the slowest rate (about 256 kbit/s,
  // a poor church line's upload).
  double partSetUpSeconds = Platform::HttpRequest::setUpSeconds;
  double slowestBytesPerSecond = Platform::HttpRequest::slowestBytesPerSecond;

  double partSeconds(std::size_t bytes) const {
    return partSetUpSeconds + static_cast<double>(bytes) / slowestBytesPerSecond;
  }
};

// The client of the maker's sermon-clip service: reserves an upload, signs and sends its parts,
// completes or aborts it, and asks about a church and its sent sermons. Holds no state between
// calls; copies share the account and the session. Every call blocks its worker thread and
// fails with a problem, a cancellation, or (a body that cannot be written) a file failure.
class PelloraAPI {
 public:
  template <class T>
  using Result = BrevaneWeb::WebResult<T>;

  // Idle time-outs, in seconds.
  static constexpr double postTimeout = 120;
  static constexpr double putTimeout = 60;
  // A longer file name is cut to this many characters.
  static constexpr std::size_t longestFileName = 200;
  // At most this many fingerprints are asked at once; those after them are not asked.
  static constexpr std::size_t mostFingerprints = 200;

  PelloraAPI(std::shared_ptr<Account> account, std::shared_ptr<Platform::HttpSession> session,
             ClipDeadlines deadlines = {});

  const std::shared_ptr<Account>& account() const { return account_; }

  Result<Reservation> reserve(const std::string& churchID, std::int64_t byteSize,
                              double durationSeconds, std::string_view fileName,
                              const std::string& idempotencyKey,
                              const std::optional<SourceMark>& source, Platform::Date now,
                              const Platform::Cancellation& cancellation = {}) const;
  Result<SignedPart> signPart(const std::string& churchID, const std::string& sessionID,
                              std::int64_t partNumber,
                              const Platform::Cancellation& cancellation = {}) const;
  // Sends the part's bytes to its signed address with its fields and no bearer token. Only an
  // answer from 200 to 299 after every byte went out counts: the storage may answer before it
  // has read the whole body.
  Result<void> put(std::string_view bytes, const SignedPart& part,
                   const Platform::Cancellation& cancellation = {}) const;
  Result<void> complete(const std::string& churchID, const std::string& sermonVideoID,
                        const Platform::Cancellation& cancellation = {}) const;
  Result<void> abort(const std::string& churchID, const std::string& sermonVideoID,
                     const Platform::Cancellation& cancellation = {}) const;

  Result<Precheck> precheck(const std::string& churchID,
                            const Platform::Cancellation& cancellation = {}) const;
  // The sent sermons of the first `mostFingerprints` fingerprints, in the service's order.
  Result<std::vector<SentSermon>> sent(const std::string& churchID,
                                       const std::vector<std::string>& fingerprints,
                                       const Platform::Cancellation& cancellation = {}) const;

  // Posts to "sermon-videos/" + path and gives the 2xx answer's body.
  Result<std::string> post(std::string_view path, const StreamBase::Json& body,
                           const Platform::Cancellation& cancellation = {}) const;

 private:
  const std::shared_ptr<Account> account_;
  const std::shared_ptr<Platform::HttpSession> session_;
  const ClipDeadlines deadlines_;
};

}  // namespace Pellora
