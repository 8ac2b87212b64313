/*
 * Sorts one JSON text into an answer or an event, checking the type of each field before reading
 * it. An id makes it an answer; without one it needs a method. A refusal carries the sentence that
 * `ChromiumBrowser::read` passes on as the reason when it closes the connection.
 */
#include "Platform/Web/DevToolsMessage.h"

#include <system_error>

namespace Platform {

namespace {

tl::unexpected<Failure> refused(std::string sentence) {
  return failed(std::make_error_code(std::errc::bad_message), std::move(sentence));
}

// The object member, or an empty object when it is absent; none when it is there but no object.
std::optional<nlohmann::json> objectMember(nlohmann::json& message, const char* name) {
  const auto found = message.find(name);
  if (found == message.end()) return nlohmann::json::object();
  if (!found->is_object()) return std::nullopt;
  // Moved, not copied, as a result can be large; the member left in `message` must not be read
  // afterwards.
  return std::move(*found);
}

}  // namespace

Expected<DevToolsMessage> DevToolsMessage::parse(std::string_view text) {
  // The false turns exceptions off: malformed text gives a discarded value, tested next.
  nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
  if (message.is_discarded()) return refused("The browser sent a message that is not JSON.");
  if (!message.is_object()) return refused("The browser sent a message that is not an object.");
  DevToolsMessage parsed;
  if (const auto session = message.find("sessionId"); session != message.end()) {
    if (!session->is_string()) return refused("The browser sent a session that is not text.");
    parsed.sessionId = session->get<std::string>();
  }
  if (const auto id = message.find("id"); id != message.end()) {
    // A number with a fraction part, even 7.0, is refused too.
    if (!id->is_number_integer()) return refused("The browser answered with an id of no number.");
    parsed.id = id->get<std::int64_t>();
    // An error wins over a result in the same answer, which is then not looked at.
    if (const auto error = message.find("error"); error != message.end()) {
      // `end()` stands for "no words", so {"id":7,"error":"x"} still counts as an error, with the
      // text "unknown error".
      const auto words = error->is_object() ? error->find("message") : error->end();
      parsed.error = words != error->end() && words->is_string() ? words->get<std::string>()
                                                                 : std::string("unknown error");
      parsed.body = nlohmann::json::object();
      return parsed;
    }
    std::optional<nlohmann::json> result = objectMember(message, "result");
    // {"id":7} passes with an empty body, while a null result is refused.
    if (!result) return refused("The browser answered with a result that is not an object.");
    parsed.body = std::move(*result);
    return parsed;
  }
  const auto method = message.find("method");
  // An event is named by its method; a nameless one is neither an event nor an answer.
  if (method == message.end() || !method->is_string() ||
      method->get_ref<const std::string&>().empty()) {
    return refused("The browser sent a message that is neither an answer nor an event.");
  }
  parsed.method = method->get<std::string>();
  std::optional<nlohmann::json> params = objectMember(message, "params");
  if (!params) return refused("The browser sent an event whose params are not an object.");
  parsed.body = std::move(*params);
  return parsed;
}

}  // namespace Platform
