/*
 * Turns JSON or an HTML fragment into answers for the server, and reads a request leniently: a
 * missing part comes back as an empty object or string, not as an exception.
 */
#include "LocalServices/Exchange.h"

#include "LocalServices/Html.h"
#include "StreamBase/Coding/Decoder.h"

namespace LocalServices {

Answer jsonAnswer(int status, const StreamBase::Json& body) {
  return {status, body.dump(), "application/json", {}};
}

Answer htmlAnswer(int status, std::string_view title, std::string_view body) {
  return {status, htmlPage(title, body), "text/html; charset=utf-8", {}};
}

Answer apiRefusal(int status, const std::string& code, const std::string& message) {
  return jsonAnswer(status, {{"error", {{"code", code}, {"message", message}}}});
}

StreamBase::Json bodyOf(const Request& request) {
  try {
    auto body = StreamBase::parseJson(request.body);
    // Valid JSON of another kind, such as [1], falls through to the empty object too, because
    // value(), which the callers use, throws on anything but an object.
    if (body.is_object()) return body;
  } catch (const std::exception&) {
    // Read as an empty body: whatever it lacks is refused.
  }
  return StreamBase::Json::object();
}

std::string queryValue(const Request& request, const std::string& name) {
  for (const auto& [key, value] : request.query) {
    // The first match wins when a name is repeated.
    if (key == name) return value;
  }
  return {};
}

}  // namespace LocalServices
