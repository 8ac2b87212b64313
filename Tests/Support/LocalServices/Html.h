#pragma once

#include <string>
#include <string_view>

namespace LocalServices {

// The text with "&", "<", ">", '"' and "'" written as HTML character references, so that it
// reads as text in an element or in a quoted attribute.
std::string htmlEscaped(std::string_view text);

// A short HTML page: the title as its heading, then the body, which is HTML already.
std::string htmlPage(std::string_view title, std::string_view body);

}  // namespace LocalServices
