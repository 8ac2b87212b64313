#include "QovVovividir/Slides/GoogleSlides.h"

#include <memory>
#include <utility>

#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Platform/Http/HttpRequest.h"
#include "Platform/Pdf/PdfDocument.h"
#include "StreamBase/DurableWrite.h"

namespace QovVovividir {

namespace {

tl::unexpected<GoogleSlides::Problem> failedWith(std::string_view message) {
  return tl::unexpected<GoogleSlides::Problem>(GoogleSlides::Failure{std::string(message)});
}

// The answer is a deck: a whole PDF that opens without a password and has a page.
bool isDeck(const Platform::HttpResponse& response) {
  if (response.status != 200) return false;
  if (!response.body.starts_with("%PDF-")) return false;
  const auto document = Platform::PdfDocument::fromData(response.body);
  return document && (*document)->pageCount() >= 1;
}

}  // namespace

GoogleSlides::GoogleSlides() : largestBody(Platform::PdfDocument::largestFile) {}

GoogleSlides::Fetch GoogleSlides::freshSessionFetch(
    std::optional<std::filesystem::path> authorities, double idleSeconds) {
  return [authorities = std::move(authorities), idleSeconds](const std::string& address,
                                                            std::size_t largestBody) {
    Platform::CurlHttpSession session(authorities);
    Platform::HttpRequest request;
    request.url = address;
    request.httpsOnly = true;
    request.maximumBodyBytes = largestBody;
    request.timeoutSeconds = idleSeconds;
    return session.send(request, Platform::Cancellation());
  };
}

GoogleSlides::Outcome GoogleSlides::download(std::string_view text,
                                             const std::filesystem::path& target) const {
  const std::optional<std::string> presentation = id(text);
  if (!presentation) return failedWith(notALink);

  const Platform::HttpResult answer =
      fetch(exportOrigin + "/presentation/d/" + *presentation + "/export/pdf", largestBody);
  if (!answer) {
    // An answer too long to be a deck came from the service; anything else never reached it.
    if (answer.error().kind == Platform::HttpFailure::Kind::tooLarge) return failedWith(notSent);
    return failedWith(unreachable);
  }
  if (!isDeck(*answer)) return failedWith(notSent);

  // Made whole beside the target and renamed over it, so an earlier copy survives any failure.
  const Platform::Expected<void> written = StreamBase::DurableWrite::write(answer->body, target);
  if (!written) return tl::unexpected<Problem>(written.error());
  return {};
}

}  // namespace QovVovividir
