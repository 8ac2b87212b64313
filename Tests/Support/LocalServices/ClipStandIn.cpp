/*
 * Sets up the clip service's answers on the local web server and saves each completed sermon to
 * disk. The constructor registers the handlers; the one for completion first lets the clip service
 * answer, then joins the finished bytes with details from the matching reservation and hands both
 * to the store. The look-up of sent sermons reads from that same store.
 */
#include "LocalServices/ClipStandIn.h"

#include "LocalServices/LocalUser.h"

namespace LocalServices {

namespace {

using StreamBase::Json;

// A missing or non-numeric field gives no value rather than an exception.
std::optional<double> seconds(const Json& body, const char* name) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

}  // namespace

ClipStandIn::ClipStandIn(TestSupport::LocalWebServer& server, const std::filesystem::path& folder,
                         OutputLines& output)
    : server_(server),
      relay_(server.port()),
      clip_(server, relay_, partSize),
      received_(folder, output) {
  // Twice the part size, 16 MiB, so a full part of 8 MiB fits with room to spare.
  server_.acceptBodiesUpTo(2 * partSize);
  // Each sermon goes to its file once complete; the requests kept keep no part's bytes.
  server_.keepBodiesUpTo(keptBodyBytes);
  clip_.keepBodiesUpTo(keptBodyBytes);
  server_.on(Pellora::ClipService::path("precheck"), [](const Request& request) {
    const bool ours = bodyOf(request).value("church_id", "") == churchID;
    return jsonAnswer(200, {{"state", ours ? "ready" : "not_allowed"},
                            {"church_name", churchName},
                            {"is_owner", ours},
                            {"email_when_ready", false}});
  });
  server_.on(Pellora::ClipService::path("sent"), [this](const Request& request) {
    std::vector<std::string> fingerprints;
    const Json body = bodyOf(request);
    // A missing or malformed list is treated as an empty one, and entries that are not strings are
    // skipped.
    if (const auto asked = body.find("fingerprints"); asked != body.end() && asked->is_array()) {
      for (const Json& each : *asked) {
        if (each.is_string()) fingerprints.push_back(each.get<std::string>());
      }
    }
    return jsonAnswer(200, {{"sent", received_.rows(fingerprints)}});
  });
  const std::string completePath = Pellora::ClipService::path("complete");
  // The answer already scripted for this path is captured before the new handler is registered, so
  // the new one can wrap it.
  server_.on(completePath, [this, complete = server_.script(completePath)](const Request& request) {
    Answer answer = complete(request);
    // Only a completion that was accepted is stored; any other answer passes through unchanged.
    if (answer.status == 200) completed(request);
    return answer;
  });
}

void ClipStandIn::completed(const Request& request) {
  const std::string video = bodyOf(request).value("sermon_video_id", "");
  // Held until the sermon is stored, so completions arriving together are taken and kept one at a
  // time.
  std::lock_guard<std::mutex> hold(mutex_);
  const auto taken = clip_.takeCompleted(video);
  if (!taken) return;
  for (const Request& reserved : server_.requests(Pellora::ClipService::path("reserve"))) {
    const Json asked = bodyOf(reserved);
    // The completion names only the video, while the source's times and fingerprint came with the
    // reservation; the idempotency key of the session ties the two together. The first reservation
    // with that key is used, so a repeated one does not store the sermon twice.
    if (asked.value("idempotency_key", "") != taken->session.key) continue;
    ReceivedSermons::Sermon sermon{taken->session.sermonVideoID, taken->session.sermonID,
                                   std::nullopt, seconds(asked, "source_start_seconds"),
                                   seconds(asked, "source_end_seconds")};
    if (const auto found = asked.find("source_fingerprint");
        found != asked.end() && found->is_string()) {
      sermon.fingerprint = found->get<std::string>();
    }
    received_.keep(sermon, taken->bytes);
    return;
  }
}

}  // namespace LocalServices
