/*
 * Builds a whole page around a body that is HTML already. Only the title is escaped, once, for use
 * in both the title element and the heading.
 */
#include "LocalServices/Html.h"

namespace LocalServices {

std::string htmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Each source character is looked at once, so the ampersands written here are not escaped again.
  // Bytes of multi-byte UTF-8 characters pass through unchanged.
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string htmlPage(std::string_view title, std::string_view body) {
  const std::string heading = htmlEscaped(title);
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + heading +
         "</title></head>\n<body>\n<h1>" + heading + "</h1>\n" + std::string(body) +
         "</body></html>\n";
}

}  // namespace LocalServices
