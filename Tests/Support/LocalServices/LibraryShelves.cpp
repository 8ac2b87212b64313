/*
 * Sets up a small fixed library while it is constructed. Each file is made and served first,
 * because the JSON that names it needs the address, size and hash that serving returns. Listings
 * go through shelf(), which adds a version and can reply that nothing changed; details and
 * downloads go through answer(), which always sends the same body. The route handlers own their
 * JSON and do not refer back to this object.
 */
#include "LocalServices/LibraryShelves.h"

#include "BrevaneLibrary/DeckPick.h"
#include "LocalServices/LibraryPictures.h"
#include "Platform/Files/ReadFile.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/Documents/ZipArchives.h"

namespace LocalServices {

namespace {

using StreamBase::Json;

// The paths given to shelf() and answer() are appended to this, so they start without a slash:
// "slides" becomes "/web/api/mobile/v1/library/slides".
const std::string libraryPath = "/web/api/mobile/v1/library/";

std::string readBack(const std::filesystem::path& file) {
  // A file that cannot be read gives an empty string here, so the caller gets no sign of the
  // failure.
  return Platform::readWholeFile(file).value_or(std::string());
}

// A design over a blue background with one white box in the middle, up to an hour long.
Json countdownDesign() {
  // On a frame of 1920 by 1080 the box is centred: 660 + 600 + 660 across and 390 + 300 + 390
  // down.
  return {
      {"id", "local-countdown"},
      {"name", "Local Countdown"},
      {"category", "full"},
      {"maxSeconds", 3600},
      {"fields", Json::array()},
      {"background", "#204080"},
      {"layers",
       {{{"kind", "rect"}, {"x", 660}, {"y", 390}, {"w", 600}, {"h", 300}, {"fill", "#ffffff"}}}}};
}

}  // namespace

LibraryShelves::LibraryShelves(TestSupport::LocalWebServer& server,
                               const std::filesystem::path& folder)
    : server_(server), files_(server) {
  const Platform::Color blue{0.13, 0.25, 0.5};
  const auto title = files_.serve("welcome-title.png", slidePng(blue, "Welcome"), "image/png");
  const auto titleFree =
      files_.serve("welcome-title-text-free.png", slidePng(blue, ""), "image/png");
  const auto closing =
      files_.serve("welcome-closing.png", slidePng({0.4, 0.2, 0.3}, "Go in peace"), "image/png");
  shelf("tolvaras", {{"packs",
                      {{{"slug", "welcome"},
                        {"name", "Local Welcome"},
                        {"built_at", "2026-12-01T09:00:00Z"},
                        {"slide_count", 2},
                        {"thumbnail_url", title.url}}}}});
  // Describes one served picture as a file of the pack. The role and the text_free flag together
  // tell the entries apart, since the title slide has one of each kind.
  const auto fileEntry = [](const ServedFiles::File& file, const char* role, bool textFree) {
    return Json{{"role", role},
                {"text_free", textFree},
                {"ext", "png"},
                {"bytes", file.bytes},
                {"url", file.url}};
  };
  // Three files make up the two slides of the listing: the title with its text, the title without
  // it, and the closing.
  answer("tolvaras/download",
         {{"files",
           {fileEntry(title, "title", false), fileEntry(titleFree, "title", true),
            fileEntry(closing, "closing", false)}}});
  // The manifest gives the full pictures as thumbnails, so no smaller copies are drawn. Its roles
  // must match those of the download above.
  answer(
      "tolvaras/manifest",
      {{"slides",
        {{{"role", "title"}, {"name", "Welcome"}}, {{"role", "closing"}, {"name", "Go in peace"}}}},
       {"files",
        {{{"folder", "broadcast"},
          {"role", "title"},
          {"text_free", false},
          {"thumbnail_url", title.url}},
         {{"folder", "broadcast"},
          {"role", "closing"},
          {"text_free", false},
          {"thumbnail_url", closing.url}}}}});

  // The one picture serves as both the thumbnail in the listing and the download, so both give the
  // same address.
  const auto still = files_.serve("dawn.jpg", stillJpeg({0.85, 0.5, 0.25}, "Dawn"), "image/jpeg");
  shelf("backgrounds", {{"packs", Json::array()},
                        {"backgrounds",
                         {{{"slug", "dawn"},
                           {"title", "Local Dawn"},
                           {"published_at", "2026-12-01T09:00:00Z"},
                           {"thumbnail_url", still.url}}}}});
  // The file name repeats the one the picture is served under and must change with it.
  answer("backgrounds/download", {{"filename", "dawn.jpg"}, {"url", still.url}});

  // The deck is dated the coming Sunday, so the app offers it for this week's service.
  shelf("slides",
        {{"time_zone", "UTC"},
         {"decks",
          {{{"id", "local-deck"},
            {"title", "Local Sunday Deck"},
            {"service_date", BrevaneLibrary::DeckPick::sunday(Platform::Date::now(), "UTC")},
            {"approval", "approved"},
            {"version", 1},
            {"slide_count", 3},
            {"full_screen_ready", true}}}}});
  // The archive is written to disk and served from the bytes read back, so the size and hash in
  // the answer are those of the bytes actually sent. The folder must exist by now.
  TestSupport::writeZip(folder / "lower-thirds.zip",
                        {{"1.png", lowerThirdPng("Welcome to Local Test Church")},
                         {"2.png", lowerThirdPng("Pastor Sam")}});
  const auto thirds =
      files_.serve("lower-thirds.zip", readBack(folder / "lower-thirds.zip"), "application/zip");
  answer("slides/lower-thirds",
         {{"url", thirds.url}, {"bytes", thirds.bytes}, {"sha256", thirds.sha256}});
  // The number of pages, 3, also stands in "pages" below and in the deck's "slide_count" above;
  // the three must change together.
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 3);
  const auto deck = files_.serve("deck.pdf", readBack(folder / "deck.pdf"), "application/pdf");
  answer("slides/full-screen",
         {{"url", deck.url}, {"bytes", deck.bytes}, {"sha256", deck.sha256}, {"pages", 3}});

  // The empty array is spelt out because an empty pair of braces would not make a JSON array.
  shelf("designs", {{"designs", Json::array()}});
  // The catalogue is read without key conversion: its members are as the designs spell them.
  shelf("countdowns", {{"schema", 1}, {"designs", {countdownDesign()}}});
  // This route needs its own answer because answer() always replies with status 200.
  server_.on(libraryPath + "countdowns/bundle", [](const Request&) {
    return jsonAnswer(
        404, {{"error", {{"code", "not_found"}, {"message", "No countdown bundle here."}}}});
  });
  // This path lies outside the library prefix, so it is registered in full.
  server_.on("/web/api/mobile/v1/files/design-page",
             [](const Request&) { return apiRefusal(404, "not_found", "No saved designs here."); });
}

// Sends the whole listing unless the request already names its version. On port 8080 the version
// is "local-8080", and a request with if_version=local-8080 gets only that version and
// "unchanged"; any other value, or none, gets the listing.
void LibraryShelves::shelf(const std::string& path, Json listing) {
  // The listings hold addresses on this port: a run on another port lists them anew.
  const std::string version = "local-" + std::to_string(server_.port());
  // The version must be in the listing before it is moved into the handler below, since the app
  // can only name a version it was sent.
  listing["version"] = version;
  server_.on(libraryPath + path, [version, listing = std::move(listing)](const Request& request) {
    if (queryValue(request, "if_version") == version) {
      return jsonAnswer(200, {{"version", version}, {"unchanged", true}});
    }
    return jsonAnswer(200, listing);
  });
}

// The body is moved into the handler and lives as long as the route does. It is fixed at this
// moment, so whatever it names must be served already.
void LibraryShelves::answer(const std::string& path, Json body) {
  server_.on(libraryPath + path,
             [body = std::move(body)](const Request&) { return jsonAnswer(200, body); });
}

}  // namespace LocalServices
