/*
 * Words what the operator is told about a page, decides which addresses may be loaded and sorts
 * the browser's load errors. Everything here depends on its arguments alone. Sentences built from
 * an address share one helper that finds its host, with a stand-by phrase for an address without
 * one.
 */
#include "InputKit/Adapters/Page/PageSentences.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace InputKit {

namespace {

// Compared as whole texts, case included, so an error with anything added before or after the code
// counts as other.
constexpr std::array<std::string_view, 11> unreachableErrors = {"net::ERR_INTERNET_DISCONNECTED",
                                                                "net::ERR_NETWORK_CHANGED",
                                                                "net::ERR_CONNECTION_RESET",
                                                                "net::ERR_CONNECTION_CLOSED",
                                                                "net::ERR_CONNECTION_REFUSED",
                                                                "net::ERR_CONNECTION_FAILED",
                                                                "net::ERR_CONNECTION_TIMED_OUT",
                                                                "net::ERR_ADDRESS_UNREACHABLE",
                                                                "net::ERR_TIMED_OUT",
                                                                "net::ERR_NAME_NOT_RESOLVED",
                                                                "net::ERR_NAME_RESOLUTION_FAILED"};

// The stand-by phrase is put in as it is, so each caller passes the capital its place needs: "The
// site" opens a sentence, "another page" sits inside one.
std::string hostOr(const Platform::Url& address, const char* otherwise) {
  const std::optional<std::string> host = address.host();
  return host ? *host : std::string(otherwise);
}

}  // namespace

PageSentences::LoadError PageSentences::classify(std::string_view errorText) {
  if (errorText == "net::ERR_ABORTED") return LoadError::cancelled;
  const bool unreachable = std::find(unreachableErrors.begin(), unreachableErrors.end(),
                                     errorText) != unreachableErrors.end();
  return unreachable ? LoadError::unreachable : LoadError::other;
}

bool PageSentences::loadable(const Platform::Url& address) {
  const std::string& text = address.absoluteString;
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = text.substr(0, colon);
  // The character goes in as unsigned because tolower is undefined for negative values, which a
  // plain char beyond ASCII can be.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A web scheme alone is not enough: an address without a host is refused too.
  return (scheme == "http" || scheme == "https") && address.host().has_value();
}

std::string PageSentences::name(const std::optional<Platform::Url>& address) {
  return address ? hostOr(*address, "The page") : std::string("The page");
}

std::string PageSentences::unreachable(const std::string& name, double retry) {
  // Cut toward zero, not rounded, so 10.9 reads "every 10 seconds". It is made an integer because
  // to_string would write a double as "10.000000". The value must be finite and fit 64 bits for
  // the cast to be defined.
  const auto whole = static_cast<std::int64_t>(std::trunc(retry));
  return name + " could not be reached. It is tried again every " + std::to_string(whole) +
         " seconds.";
}

std::string PageSentences::unopenable(const std::string& name) {
  return name + " could not be opened. Check the address.";
}

std::string PageSentences::errorAnswer(const Platform::Url& address, int status) {
  return hostOr(address, "The site") + " answered that the page cannot be shown (error " +
         std::to_string(status) + "). Check the address.";
}

std::string PageSentences::popUp(const Platform::Url& address) {
  return "The page tried to open " + hostOr(address, "another page") +
         " in a new window. Viewers do not see it.";
}

// The host opens the sentence as given; unlike the sentences built from an address, this one has
// no stand-by phrase, so the caller supplies a name.
std::string PageSentences::asked(const std::string& host, const std::string& what) {
  return host + " asked to use the " + what + ". Tessary said no.";
}

std::string PageSentences::signIn(const std::string& name) {
  return name + " is showing a sign-in on air. Hide it if viewers should not see it.";
}

}  // namespace InputKit
