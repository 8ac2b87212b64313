#pragma once

#include <optional>
#include <string>

#include "BrevaneWeb/Problem.h"
#include "Pellora/TrimRange.h"
#include "Pellora/Upload/PendingUpload.h"
#include "Platform/Time/Date.h"
#include "Studio/After/SermonSender.h"

// What the sending page says of an upload: how much of it arrived, how long is left, until when
// it can be carried on, and why it stopped. Numbers that are not finite are made so before any
// is turned into a whole one. Plain functions, any thread.
namespace QovVovividir::SendingWords {

// The share of the sermon the clip service has: stopped, the pending upload's confirmed share
// (the sender's progress without one); sending, 0 while the sermon is being cut, else the
// sender's progress. Not a number or below 0 counts as 0, above 1 as 1.
double fraction(bool stopped, Studio::SermonSender::Phase::Case phase,
                const std::optional<Pellora::PendingUpload>& pending, double progress);

// The share as a whole percentage, cut towards 0: 0.999 is 99.
int percent(double fraction);

// The sermon's length in seconds: the pending upload's, else the marked range's.
double sermonSeconds(const std::optional<Pellora::PendingUpload>& pending,
                     const Pellora::TrimRange& range);

// Where the route's picture is taken: the middle of the marked range, never before 1 s.
double stillSeconds(const Pellora::TrimRange& range);

// The problem is the lost connection itself.
bool isOffline(const std::optional<BrevaneWeb::Problem>& problem);

// Until when the upload can be carried on, as "9:30 PM tonight": its reservation's session end.
// None without a reservation, and none once the reservation is too old to be used, when
// carrying on starts the upload over rather than picking it up.
std::optional<std::string> until(const std::optional<Pellora::PendingUpload>& pending,
                                 Platform::Date now);
// ", until 9:30 PM tonight", or nothing.
std::string untilClause(const std::optional<std::string>& until);

// "About 3 minutes left", never under a minute; none without a finite number of seconds.
std::optional<std::string> timeLeft(std::optional<double> seconds);

// Why it stopped and that nothing is lost: the problem's message (not for the lost connection)
// and the sentence on carrying on, with the until clause.
std::string stopBody(const std::optional<BrevaneWeb::Problem>& problem,
                     const std::optional<std::string>& until);

}  // namespace QovVovividir::SendingWords
