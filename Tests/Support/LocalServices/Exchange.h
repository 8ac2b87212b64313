#pragma once

#include <string>
#include <string_view>

#include "StreamBase/Coding/Json.h"
#include "Support/Web/LocalWebServer.h"

namespace LocalServices {

using Answer = TestSupport::LocalWebServer::Answer;
using Request = TestSupport::LocalWebServer::Request;

Answer jsonAnswer(int status, const StreamBase::Json& body);
// A short HTML page: the title as its heading, then the body, which is HTML already.
Answer htmlAnswer(int status, std::string_view title, std::string_view body);
// The web API's refusal: {"error": {"code": …, "message": …}}.
Answer apiRefusal(int status, const std::string& code, const std::string& message);
// The request's body as a JSON object; an empty one when it is not one.
StreamBase::Json bodyOf(const Request& request);
// The decoded value of the query item; empty when the query has none.
std::string queryValue(const Request& request, const std::string& name);

}  // namespace LocalServices
