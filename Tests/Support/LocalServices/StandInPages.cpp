/*
 * Registers one handler on the server for each row of a fixed table, answering with a short page
 * built around the row's title.
 */
#include "LocalServices/StandInPages.h"

#include <string>

namespace LocalServices {

void answerStandInPages(TestSupport::LocalWebServer& server) {
  const struct {
    const char* path;
    const char* title;
  } pages[] = {
      {"terms", "Terms of Service"},
      {"privacy", "Privacy Policy"},
      {"rozuva/designs", "Designs"},
      {"rozuva/backgrounds", "Backgrounds"},
      {"rozuva/backgrounds/series", "Background series"},
      {"rozuva/presentations", "Presentations"},
      {"rozuva/pellora", "Sermon clips"},
  };
  for (const auto& page : pages) {
    const std::string title = page.title;
    // The title is captured by value, because the handler runs after the loop's string is gone. A
    // row's path follows "/web/", so "terms" answers at "/web/terms".
    server.on("/web/" + std::string(page.path), [title](const Request&) {
      return htmlAnswer(200, title + " (local stand-in)",
                        "<p>This page stands in for the maker's " + title +
                            " page. Nothing here is the maker's text, and nothing done here "
                            "leaves this computer.</p>\n");
    });
  }
}

}  // namespace LocalServices
