/*
 * Checks how the library board turns stored listings and downloaded files into albums, pictures
 * and source choices. AlbumTest writes listings and item folders, then opens a board over them;
 * the tests look albums up by id, expand them into pictures, and run downloads against a scripted
 * server. The board's calls answer through callbacks, so AlbumTest wraps them to run until
 * answered and return the result. Board, folders and server request counts carry over from step to
 * step within a test, so later expectations depend on what earlier calls fetched or had refused.
 */
#include <gtest/gtest.h>

#include "LibraryBoardFixture.h"

namespace {

using namespace LibraryBoardTests;
using BrevaneLibrary::Background;
using BrevaneLibrary::ContentItem;
using BrevaneWeb::Problem;
using BrevaneWeb::WebResult;
using Studio::LibraryAlbum;
using Studio::LibraryPicture;
using Studio::LibraryShelf;
using Studio::SourceChoice;
using Pictures = std::vector<LibraryPicture>;

std::vector<std::string> idsOf(const Pictures& pictures) {
  std::vector<std::string> ids;
  for (const LibraryPicture& picture : pictures) ids.push_back(picture.id);
  return ids;
}
std::vector<std::string> titlesOf(const Pictures& pictures) {
  std::vector<std::string> titles;
  for (const LibraryPicture& picture : pictures) titles.push_back(picture.title);
  return titles;
}

// A church whose listings hold an album of every kind, some of them downloaded.
struct AlbumTest : BoardTest {
  // Listings and item folders are written before open(), so the new board finds them. A test that
  // adds files afterwards has to call reload() on the board, as the whole-album test does.
  AlbumTest() {
    std::vector<std::string> nature;
    for (int at = 1; at <= 12; ++at) nature.push_back(background("n" + std::to_string(at)));
    // Lily names the pack "easter", so it is shown in that pack's group and not under Nature:
    // Nature stays at 12 backgrounds though 13 entries are pushed before "bare".
    nature.push_back(background("lily", "p1", R"("pack":"easter")"));
    // An entry with no picture address and a category of its own, which gives a group of one with
    // neither address nor file for a cover.
    nature.push_back(
        R"({"slug":"bare","title":"Bare","published_at":"p1","category":"Plain"})");
    store("backgrounds", backgrounds(nature, R"({"slug":"easter","name":"Easter",)"
                                             R"("cover_url":"https://cdn.example/cover.png",)"
                                             R"("backgrounds":["lily"]})"));
    // The second argument is the listed slide count: 3, 1 and 0 cover plural, singular and zero,
    // and "unknown" lists none at all.
    store("tolvaras", packs({pack("bars", "3"), pack("one", "1"), pack("none", "0"),
                             pack("unknown")}));
    store("designs", designs({design("single"), design("triple"), design("empty")}));
    store("slides", slides({deck("ready", comingSunday), deck("draft", "", "Approved"),
                            deck("later", "2027-03-07", "approved", 1)}));
    // Several of these lists are deliberately out of name order, such as z.png before a.png, so
    // the expected orders below show that the board sorts files by name and does not keep the
    // order given here.
    downloaded("background-n1", "p1", {"n1.png"});
    downloaded("pack-bars", "b1", {"welcome-bar.png", "lower-third-left.png", "2-up.png"});
    downloaded("design-single", "", {"page.png"});
    downloaded("design-triple", "", {"a.png", "bb.png", "ccc.png"});
    downloaded("full-ready", "3", {"z.png", "a.png"});
    open();
  }

  // Returns a copy, so the album stays usable after the board reloads or is replaced. An unknown
  // id records a failure without stopping the test, which then goes on with an empty album.
  LibraryAlbum album(LibraryShelf shelf, const std::string& id) const {
    for (const LibraryAlbum& each : board->albums(shelf)) {
      if (each.id == id) return each;
    }
    ADD_FAILURE() << "no album " << id;
    return {};
  }

  // Turns the callback into a return value. Pass either chosen pictures or a whole album. The
  // inner callback copies done, because that parameter belongs to the lambda that starts the
  // download and may be gone when the answer arrives; answer outlives the wait, so a reference is
  // enough. It is filled before done() ends the wait, since it is dereferenced straight after.
  WebResult<Pictures> download(Pictures chosen, std::optional<LibraryAlbum> whole) {
    std::optional<WebResult<Pictures>> answer;
    await([&](auto done) {
      board->download(std::move(chosen), std::move(whole), [&, done](WebResult<Pictures> got) {
        answer = std::move(got);
        done();
      });
    });
    return *answer;
  }
  // Same pattern and same two ways of choosing as download(), but the answer is a list of sources
  // ready to be used as inputs.
  WebResult<std::vector<SourceChoice>> choices(Pictures chosen,
                                               std::optional<LibraryAlbum> whole) {
    std::optional<WebResult<std::vector<SourceChoice>>> answer;
    await([&](auto done) {
      board->choices(std::move(chosen), std::move(whole),
                     [&, done](WebResult<std::vector<SourceChoice>> got) {
                       answer = std::move(got);
                       done();
                     });
    });
    return *answer;
  }
  // An empty optional means the fetch succeeded; otherwise it holds the problem, so tests read
  // EXPECT_FALSE as success.
  std::optional<Problem> fetch(const LibraryPicture& picture) {
    std::optional<Problem> answer;
    await([&](auto done) {
      board->fetch(picture, [&, done](std::optional<Problem> problem) {
        answer = problem;
        done();
      });
    });
    return answer;
  }
};

Problem notDownloaded(const std::string& title) {
  return {Problem::Kind::retry, title + " could not be downloaded. Try again."};
}

TEST(LibraryAlbum, EachShelfListsItsAlbumsInListingOrderWithTheirDetailsAndCovers) {
  AlbumTest test;
  struct Row {
    std::string id, title, detail;
    std::optional<std::string> address;
    std::optional<fs::path> file;
    std::string group;
  };
  // Copies out the fields that can be written as plain literals, leaving the album's item out of
  // the comparison.
  const auto rows = [&](LibraryShelf shelf) {
    std::vector<Row> made;
    for (const LibraryAlbum& album : test.board->albums(shelf)) {
      made.push_back({album.id, album.title, album.detail, album.address, album.file,
                      album.group});
    }
    return made;
  };
  // The size assertion returns from this lambda alone, which keeps the loop from indexing past the
  // shorter list while the remaining shelves are still compared.
  const auto same = [](const std::vector<Row>& got, const std::vector<Row>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t at = 0; at < got.size(); ++at) {
      EXPECT_EQ(got[at].id, expected[at].id);
      EXPECT_EQ(got[at].title, expected[at].title) << got[at].id;
      EXPECT_EQ(got[at].detail, expected[at].detail) << got[at].id;
      EXPECT_EQ(got[at].address, expected[at].address) << got[at].id;
      EXPECT_EQ(got[at].file, expected[at].file) << got[at].id;
      EXPECT_EQ(got[at].group, expected[at].group) << got[at].id;
    }
  };
  const fs::path& items = test.items;
  // Pack groups come before category groups, and their ids differ by the "kind:" part. Easter
  // takes its address from the pack's cover_url and has no file, as lily is not downloaded; Nature
  // takes both address and file from its first background, n1.
  same(rows(LibraryShelf::backgrounds),
       {{"group-easter", "Easter", "1 background", "https://cdn.example/cover.png", {}, "Easter"},
        {"group-kind:Nature", "Nature", "12 backgrounds", "https://cdn.example/n1.jpg",
         items / "background-n1" / "n1.png", "Nature"},
        {"group-kind:Plain", "Plain", "1 background", {}, {}, "Plain"}});
  // The detail is "Design" whatever the number of pages, and the cover file is the first by name:
  // a.png for the three-page design.
  same(rows(LibraryShelf::designs),
       {{"design-single", "Design single", "Design", "https://cdn.example/single.png",
         items / "design-single" / "page.png", "My designs"},
        {"design-triple", "Design triple", "Design", "https://cdn.example/triple.png",
         items / "design-triple" / "a.png", "My designs"},
        {"design-empty", "Design empty", "Design", "https://cdn.example/empty.png", {},
         "My designs"}});
  // Counts come from the listing and not from the files on disk, and a pack without a count shows
  // "Tolvara". Even pack-bars, with three files here, has no cover file; its cover is the listed
  // address.
  same(rows(LibraryShelf::packs),
       {{"pack-bars", "Pack bars", "3 slides", "https://cdn.example/bars.png", {}, "Pack bars"},
        {"pack-one", "Pack one", "1 slide", "https://cdn.example/one.png", {}, "Pack one"},
        {"pack-none", "Pack none", "0 slides", "https://cdn.example/none.png", {}, "Pack none"},
        {"pack-unknown", "Pack unknown", "Tolvara", "https://cdn.example/unknown.png", {},
         "Pack unknown"}});
  // The ready deck says 24 slides from its listing though two files are here. Album ids use
  // "deck-slides-" while the item folder starts with "full-", so one cannot be used for the other.
  same(rows(LibraryShelf::slides),
       {{"deck-slides-ready", "Sermon ready", "24 slides", {}, items / "full-ready" / "a.png",
         "Sermon ready"},
        {"deck-slides-draft", "Sermon draft", "Draft: approve it in Quillory first", {}, {},
         "Sermon draft"},
        {"deck-slides-later", "Sermon later", "1 slide", {}, {}, "Sermon later"}});

  // Without listings there are no albums.
  BoardTest empty;
  // This board is opened with nothing stored, so the loop also shows that asking for albums or
  // pictures is valid before any listing exists.
  empty.open();
  for (const LibraryShelf shelf : Studio::allLibraryShelves) {
    EXPECT_TRUE(empty.board->albums(shelf).empty());
    EXPECT_TRUE(empty.board->picturesOn(shelf).empty());
  }
}

TEST(LibraryAlbum, PicturesAreTitledByTheirKindOfAlbum) {
  AlbumTest test;
  // A picture's id is its album's id, a slash and the file name, which keeps equal file names in
  // different albums apart. The order is by file name, so 2-up.png comes first.
  const Pictures bars = test.board->picturesIn(test.album(LibraryShelf::packs, "pack-bars"));
  EXPECT_EQ(idsOf(bars), (std::vector<std::string>{"pack-bars/2-up.png",
                                                   "pack-bars/lower-third-left.png",
                                                   "pack-bars/welcome-bar.png"}));
  EXPECT_EQ(titlesOf(bars), (std::vector<std::string>{"2 up", "Lower third left", "Welcome bar"}));
  EXPECT_EQ(bars[1].file, test.items / "pack-bars" / "lower-third-left.png");
  EXPECT_EQ(bars[1].group, "Pack bars");
  EXPECT_FALSE(bars[1].address);

  EXPECT_EQ(titlesOf(test.board->picturesIn(test.album(LibraryShelf::designs, "design-single"))),
            std::vector<std::string>{"Design single"});
  // Page numbers appear when a design has more than one file; the single-page design above keeps
  // its plain title.
  EXPECT_EQ(titlesOf(test.board->picturesIn(test.album(LibraryShelf::designs, "design-triple"))),
            (std::vector<std::string>{"Design triple \u00b7 page 1", "Design triple \u00b7 page 2",
                                      "Design triple \u00b7 page 3"}));
  // Slides are titled by place, whatever their names.
  const Pictures slides =
      test.board->picturesIn(test.album(LibraryShelf::slides, "deck-slides-ready"));
  // a.png sorts before z.png, so it becomes Slide 1.
  EXPECT_EQ(titlesOf(slides), (std::vector<std::string>{"Slide 1", "Slide 2"}));
  EXPECT_EQ(slides[0].id, "deck-slides-ready/a.png");

  // A group gives every background, downloaded or not.
  const Pictures nature =
      test.board->picturesIn(test.album(LibraryShelf::backgrounds, "group-kind:Nature"));
  ASSERT_EQ(nature.size(), 12u);
  EXPECT_EQ(nature[0].id, "background-n1");
  EXPECT_EQ(nature[0].file, test.items / "background-n1" / "n1.png");
  EXPECT_EQ(nature[1].title, "Background n2");
  EXPECT_EQ(nature[1].address, "https://cdn.example/n2.jpg");
  EXPECT_FALSE(nature[1].file);
  EXPECT_EQ(nature[1].group, "Nature");
}

TEST(LibraryAlbum, OnlyAlbumsWithNothingHereNeedFetchingAndStandInOnTheirShelf) {
  AlbumTest test;
  struct Case {
    LibraryShelf shelf;
    std::string id;
    bool needsFetch;
  };
  // Both background groups answer false, even Plain with nothing downloaded, because a group can
  // always list its backgrounds as pictures. A pack, design or deck without files answers true,
  // including the draft deck that cannot be downloaded yet.
  for (const Case& each : {Case{LibraryShelf::backgrounds, "group-kind:Plain", false},
                           Case{LibraryShelf::backgrounds, "group-kind:Nature", false},
                           Case{LibraryShelf::packs, "pack-bars", false},
                           Case{LibraryShelf::packs, "pack-one", true},
                           Case{LibraryShelf::designs, "design-empty", true},
                           Case{LibraryShelf::slides, "deck-slides-draft", true}}) {
    EXPECT_EQ(test.board->needsFetch(test.album(each.shelf, each.id)), each.needsFetch) << each.id;
  }
  const Pictures packs = test.board->picturesOn(LibraryShelf::packs);
  // pack-bars is expanded into its three files, while the other three packs appear once each under
  // their album id: six pictures in all.
  EXPECT_EQ(idsOf(packs), (std::vector<std::string>{"pack-bars/2-up.png",
                                                    "pack-bars/lower-third-left.png",
                                                    "pack-bars/welcome-bar.png", "pack-one",
                                                    "pack-none", "pack-unknown"}));
  const LibraryAlbum one = test.album(LibraryShelf::packs, "pack-one");
  EXPECT_EQ(packs[3], (LibraryPicture{"pack-one", "Pack one", "Pack one",
                                      "https://cdn.example/one.png", std::nullopt,
                                      std::get<BrevaneLibrary::Tolvara>(one.item)}));
  // Easter gives 1, Nature 12 and Plain 1, downloaded or not.
  EXPECT_EQ(test.board->picturesOn(LibraryShelf::backgrounds).size(), 14u);
  const LibraryPicture easter =
      LibraryPicture::standingFor(test.album(LibraryShelf::backgrounds, "group-easter"));
  EXPECT_EQ(std::get<Background>(easter.item).slug, "lily");
  EXPECT_EQ(easter.address, "https://cdn.example/cover.png");
  EXPECT_FALSE(easter.file);
}

TEST(LibraryAlbum, BarNamesComeFromTheFileName) {
  // The last extension is dropped, hyphens become spaces and the first character is upper-cased.
  // "--x.png" starts with a space after that, so its x stays small. Upper-casing follows Unicode
  // and may lengthen the text, as sharp s becomes SS; a combining accent stays with its letter.
  // ".png" counts as a name without an extension.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"welcome-bar.png", "Welcome bar"}, {"lower-third-2.jpg", "Lower third 2"},
      {"2-up.png", "2 up"},               {"a.b.png", "A.b"},
      {"--x.png", "  x"},                 {"no-extension", "No extension"},
      {"\xc3\x9f-bar.png", "SS bar"},     {"e\xcc\x81t\xc3\xa9.png", "E\xcc\x81t\xc3\xa9"},
      {".png", ".png"},
  };
  for (const auto& [file, title] : names) {
    EXPECT_EQ(LibraryBoard::barName(fs::path("/bars") / file), title) << file;
  }
  EXPECT_EQ(LibraryBoard::barName(fs::path()), "");
}

TEST(LibraryAlbum, ShelvesAreNamedByTheirExactTitles) {
  EXPECT_EQ(Studio::allLibraryShelves,
            (std::array{LibraryShelf::backgrounds, LibraryShelf::designs, LibraryShelf::packs,
                        LibraryShelf::slides}));
  // Matching is case-sensitive, and a known title must survive the round trip through rawValue(),
  // so changing a title on one side alone breaks this test.
  const std::vector<std::pair<std::string, std::optional<LibraryShelf>>> titles = {
      {"Backgrounds", LibraryShelf::backgrounds}, {"My designs", LibraryShelf::designs},
      {"Tolvaras", LibraryShelf::packs},          {"Sermon slides", LibraryShelf::slides},
      {"my designs", std::nullopt},               {"backgrounds", std::nullopt},
      {"", std::nullopt}};
  for (const auto& [title, shelf] : titles) {
    EXPECT_EQ(Studio::libraryShelf(title), shelf) << title;
    if (shelf) {
      EXPECT_EQ(Studio::rawValue(*shelf), title);
    }
  }
}

TEST(LibraryAlbum, ChosenPicturesAreFetchedInTurnUntilOneFails) {
  AlbumTest test;
  // The server refuses n3 and serves the other stills. Indexes into nature are one below the
  // names: nature[2] is n3.
  serveStills(test, {"n3"});
  const Pictures nature =
      test.board->picturesIn(test.album(LibraryShelf::backgrounds, "group-kind:Nature"));
  // Nothing chosen: nothing to do.
  EXPECT_EQ(test.download({}, std::nullopt), Pictures{});

  const auto got = test.download({nature[0], nature[1]}, std::nullopt);
  ASSERT_TRUE(got);
  ASSERT_EQ(got->size(), 2u);
  EXPECT_EQ((*got)[0], nature[0]);
  EXPECT_EQ((*got)[1].file, test.items / "background-n2" / "still.png");
  // n1 already has its file and is returned unchanged, so the single request is the one for n2.
  EXPECT_EQ(test.server.requestCount(backgroundDownload), 1);

  // The second fails: its problem ends the call, and the third is not looked at.
  const auto refused = test.download({nature[3], nature[2], nature[4]}, std::nullopt);
  ASSERT_FALSE(refused);
  EXPECT_EQ(*BrevaneWeb::problemIn(refused.error()), notEntitled);
  // One request before, plus n4 and then the refused n3, makes three; n5 was never asked for.
  EXPECT_EQ(test.server.requestCount(backgroundDownload), 3);
  EXPECT_FALSE(test.board->pictures->contains("background-n5"));

  // A pack's stand-in, fetched, still has no file of its own.
  const std::string packDownload = LibraryServer::libraryPath("tolvaras/download");
  const auto file = LibraryTests::serve(test, "one.png", "bar");
  test.server.answer(packDownload,
                     reply(200, R"({"files":[{"role":"one","text_free":false,"ext":"png",)"
                                R"("bytes":3,"url":")" + file.url + R"("}]})"));
  const LibraryPicture one =
      LibraryPicture::standingFor(test.album(LibraryShelf::packs, "pack-one"));
  const auto standIn = test.download({one}, std::nullopt);
  ASSERT_FALSE(standIn);
  EXPECT_EQ(*BrevaneWeb::problemIn(standIn.error()), notDownloaded("Pack one"));
  EXPECT_EQ(test.server.requestCount(packDownload), 1);
  EXPECT_EQ(test.board->files(ContentItem{std::get<BrevaneLibrary::Tolvara>(one.item)}).size(),
            1u);
}

TEST(LibraryAlbum, AWholeAlbumIsWhatIsHereOrAGroupDownloadedUpToItsFirstRefusal) {
  AlbumTest test;
  // A pack, design or deck album downloads nothing.
  const auto none = test.download({}, test.album(LibraryShelf::packs, "pack-one"));
  ASSERT_FALSE(none);
  EXPECT_EQ(*BrevaneWeb::problemIn(none.error()), notDownloaded("Pack one"));
  const auto bars = test.download({}, test.album(LibraryShelf::packs, "pack-bars"));
  ASSERT_TRUE(bars);
  EXPECT_EQ(bars->size(), 3u);

  // Twelve backgrounds, one here: the next two are asked for, and the refusal of the second ends
  // the call.
  serveStills(test, {"n3"});
  const LibraryAlbum nature = test.album(LibraryShelf::backgrounds, "group-kind:Nature");
  const auto refused = test.download({}, nature);
  ASSERT_FALSE(refused);
  EXPECT_EQ(*BrevaneWeb::problemIn(refused.error()), notEntitled);
  // n1 is skipped as already here, n2 is downloaded and n3 refused: two requests, and n4 is not
  // reached.
  EXPECT_EQ(test.server.requestCount(backgroundDownload), 2);
  EXPECT_FALSE(test.board->pictures->contains("background-n4"));

  // A whole group all here but for one that keeps an earlier refusal fails with it.
  serveStills(test);
  const LibraryAlbum plain = test.album(LibraryShelf::backgrounds, "group-kind:Plain");
  ASSERT_TRUE(test.download({}, plain));
  // The loop starts at 3, so n3 gets a file as well. Its refusal is still kept across reload(),
  // and that alone makes the next whole-group call fail.
  for (int at = 3; at <= 12; ++at) {
    test.downloaded("background-n" + std::to_string(at), "p1", {"s.png"});
  }
  test.board->reload();
  const auto stillRefused = test.download({}, nature);
  ASSERT_FALSE(stillRefused);
  EXPECT_EQ(*BrevaneWeb::problemIn(stillRefused.error()), notEntitled);
  // Two earlier requests and one for the Plain group make three, so the kept refusal was answered
  // without asking the server again.
  EXPECT_EQ(test.server.requestCount(backgroundDownload), 3);
  // Asked for again, it is downloaded; then the whole group is here.
  test.await([&](auto done) { test.board->download(item(background("n3")), done); });
  const auto whole = test.download({}, nature);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->size(), 12u);
}

TEST(LibraryAlbum, ChoicesAreOneImageEachOrTheWholeAlbumOneAtATime) {
  AlbumTest test;
  const LibraryAlbum bars = test.album(LibraryShelf::packs, "pack-bars");
  const auto whole = test.choices({}, bars);
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->size(), 1u);
  EXPECT_EQ(whole->front().name, "Pack bars");
  EXPECT_EQ(whole->front().detail, "3 slides, one at a time");
  // A whole album becomes one source, whose first file is the first by name.
  EXPECT_EQ(whole->front().file(),
            Platform::Url::fromFilePath(test.items / "pack-bars" / "2-up.png"));

  const auto three = test.choices(test.board->picturesIn(bars), std::nullopt);
  ASSERT_TRUE(three);
  ASSERT_EQ(three->size(), 3u);
  for (std::size_t at = 0; at < 3; ++at) {
    const LibraryPicture picture = test.board->picturesIn(bars)[at];
    EXPECT_EQ((*three)[at].name, picture.title);
    EXPECT_EQ((*three)[at].detail, "Image");
    EXPECT_EQ((*three)[at].config,
              InputKit::InputConfig::image(Platform::Url::fromFilePath(*picture.file)));
  }
  // Choosing nothing succeeds with an empty list, whereas a whole album without files is a
  // failure, as the next call shows.
  EXPECT_EQ(test.choices({}, std::nullopt), std::vector<SourceChoice>{});
  const auto failed = test.choices({}, test.album(LibraryShelf::designs, "design-empty"));
  ASSERT_FALSE(failed);
  EXPECT_EQ(*BrevaneWeb::problemIn(failed.error()), notDownloaded("Design empty"));
}

TEST(LibraryAlbum, FetchingAPictureAnswersTheRefusalTheBoardShows) {
  AlbumTest test;
  serveStills(test);
  const Pictures nature =
      test.board->picturesIn(test.album(LibraryShelf::backgrounds, "group-kind:Nature"));
  EXPECT_FALSE(test.fetch(nature[1]));
  EXPECT_TRUE(test.board->pictures->contains("background-n2"));

  // The new board reads the same folders but cannot reach the server. The pictures in nature were
  // copied from the previous board and remain valid to pass to this one.
  test.open(test.unreachable(), LibraryBoard::Workers::serial());
  EXPECT_EQ(test.fetch(nature[2]), Problem::offline);
  // The problem is also kept on the board under the picture's id, so what the caller is told and
  // what the board shows agree.
  EXPECT_EQ(test.board->refusals->at("background-n3"), Problem::offline);
  // A design's pages and a deck's slides answer what their download answers.
  EXPECT_EQ(test.fetch(LibraryPicture::standingFor(
                test.album(LibraryShelf::designs, "design-empty"))),
            Problem::offline);
  // The draft is refused for lack of approval and not as offline, so that check comes before the
  // server is contacted.
  EXPECT_EQ(test.fetch(LibraryPicture::standingFor(
                test.album(LibraryShelf::slides, "deck-slides-draft"))),
            Problem(Problem::Kind::refused,
                    "Approve Sermon draft in Quillory first, then choose it here."));
}

}  // namespace
