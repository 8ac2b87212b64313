/*
 * Checks how the library's backgrounds are sorted into named groups and how a search finds them.
 * BackgroundGroup::make takes a listing and gives pack groups first, then groups by key, where a
 * key is the background's own pack or else its category behind "kind:". nameOf turns such a key
 * into a readable name, and matches compares a search text with a group's name and its items'
 * titles. The helpers build small listings and reduce the groups to ids and slugs for comparing;
 * the last test feeds random bytes through the same calls.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unicode/locid.h>

#include "Studio/Library/BackgroundGroup.h"
#include "Studio/Library/LibraryBoard.h"

namespace {

using BrevaneLibrary::Background;
using BrevaneLibrary::BackgroundListing;
using BrevaneLibrary::BackgroundPack;
using Studio::BackgroundGroup;

Background background(std::string slug, std::optional<std::string> category = std::nullopt,
                      std::optional<std::string> pack = std::nullopt, std::string title = {}) {
  Background made;
  made.slug = std::move(slug);
  // Reads made.slug and not slug, which has already been moved from.
  made.title = title.empty() ? made.slug : std::move(title);
  made.category = std::move(category);
  made.pack = std::move(pack);
  return made;
}

// The name is "Pack " and the slug, which differs from what nameOf would make of the same slug.
// That shows where a group's name came from. The slug is used twice, so it is not moved.
BackgroundPack pack(std::string slug, std::vector<std::string> members,
                    std::optional<std::string> cover = std::nullopt) {
  return {slug, "Pack " + slug, std::move(cover), std::move(members)};
}

// Each group as its id and the slugs of its items, in order.
struct Shown {
  std::string id;
  std::vector<std::string> slugs;
  bool operator==(const Shown&) const = default;
};
// GoogleTest finds this by the type's namespace, so it has to stay beside Shown. Without it a
// failure would print raw bytes.
void PrintTo(const Shown& shown, std::ostream* out) {
  *out << shown.id << " [";
  for (const std::string& slug : shown.slugs) *out << slug << ' ';
  *out << ']';
}

std::vector<Shown> shown(const std::vector<BackgroundGroup>& groups) {
  std::vector<Shown> all;
  for (const BackgroundGroup& group : groups) {
    Shown one{group.id, {}};
    for (const Background& item : group.items) one.slugs.push_back(item.slug);
    all.push_back(std::move(one));
  }
  return all;
}

TEST(BackgroundGroupName, KeysReadAsNames) {
  // A key is cut at "-", empty pieces are dropped and each piece starts with a capital. A first
  // piece of exactly two characters is left out when another follows: ab-cd gives Cd, but ab- has
  // nothing after it and gives Ab, and the single letter of a-dawn stays. After "kind:" the rest
  // is taken as it stands, hyphens and small letters included.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ab-easter-sunrise", "Easter Sunrise"},
      {"spring-light", "Spring Light"},
      {"abc-def", "Abc Def"},
      {"ab", "Ab"},
      {"ab-", "Ab"},
      {"fall--colors", "Fall Colors"},
      {"kind:Nature", "Nature"},
      {"kind:", ""},
      {"kind:lower-case stays", "lower-case stays"},
      {"", ""},
      {"---", ""},
      // The full upper-case mapping: one letter may become two.
      {"ßtraße-weg", "SStraße Weg"},
      {"ß", "SS"},
      {"ﬁre-light", "FIre Light"},
      {"ǆungla", "Ǆungla"},
      // A character is what the reader sees: a letter with its combining accent counts once,
      // and is put in upper case whole.
      {"e\u0301cole-bleu", "E\u0301cole Bleu"},
      {"e\u0301e-dawn", "Dawn"},
      {"e\u0301ee-dawn", "E\u0301ee Dawn"},
      {"ab-cd", "Cd"},
      {"a-dawn", "A Dawn"},
  };
  for (const auto& [key, name] : cases) {
    EXPECT_EQ(BackgroundGroup::nameOf(key), name) << key;
  }
}

TEST(BackgroundGroupMake, PackGroupsComeFirstThenOneGroupPerKeyInFirstSeenOrder) {
  BackgroundListing listing;
  // A pack group follows the pack's own member order, so b comes before a, and its repeat is kept.
  // Members that no background has are skipped, and a pack left with nothing gets no group.
  listing.packs = std::vector<BackgroundPack>{
      pack("p1", {"b", "missing", "a", "b"}, "https://x/cover.png"),
      pack("nothing", {"missing"}),
      pack("p2", {"a"}),
  };
  // A background's own pack goes before its category, so s2 joins spring-light and not Cities.
  // Without either, plain falls under Backgrounds. Key groups stand in the order their keys first
  // appear.
  listing.backgrounds = std::vector<Background>{
      background("a", "Nature", "own-pack"),  // named by packs: shown only there
      background("n1", "Nature"),
      background("b"),
      background("c1", "Cities"),
      background("n2", "Nature"),
      background("plain"),
      background("s1", std::nullopt, "p2"),  // carries a listed pack's slug it is not named by
      background("s2", "Cities", "spring-light"),
  };
  const std::vector<BackgroundGroup> groups = BackgroundGroup::make(listing);
  // The id p2 comes up twice, once for the listed pack and once for s1, which only carries its
  // slug. An id alone therefore does not tell groups apart.
  EXPECT_EQ(shown(groups), (std::vector<Shown>{{"p1", {"b", "a", "b"}},
                                               {"p2", {"a"}},
                                               {"kind:Nature", {"n1", "n2"}},
                                               {"kind:Cities", {"c1"}},
                                               {"kind:Backgrounds", {"plain"}},
                                               {"p2", {"s1"}},
                                               {"spring-light", {"s2"}}}));
  // Stops here if the count is off, because the lines below use fixed indexes.
  ASSERT_EQ(groups.size(), 7u);
  EXPECT_EQ(groups[0].name, "Pack p1");
  EXPECT_EQ(groups[0].cover, "https://x/cover.png");
  EXPECT_EQ(groups[1].cover, std::nullopt);
  EXPECT_EQ(groups[2].name, "Nature");
  EXPECT_EQ(groups[4].name, "Backgrounds");
  // This group was made from a key, so its name is worked out from the key and is not the pack's
  // "Pack p2".
  EXPECT_EQ(groups[5].name, "P2");
  EXPECT_EQ(groups[6].name, "Spring Light");
  // Groups from index 2 on come from keys, and a key has no cover to give.
  for (std::size_t key = 2; key < groups.size(); ++key) EXPECT_EQ(groups[key].cover, std::nullopt);
  // The pack that found nothing is shown nowhere.
  for (const BackgroundGroup& group : groups) EXPECT_NE(group.name, "Pack nothing");
}

TEST(BackgroundGroupMake, ListingsWithoutPacksOrBackgrounds) {
  EXPECT_TRUE(BackgroundGroup::make(std::nullopt).empty());

  BackgroundListing packsOnly;
  packsOnly.packs = std::vector<BackgroundPack>{pack("p1", {"a"})};
  // The pack names a background, but the listing has none to find, so no group is made.
  EXPECT_TRUE(BackgroundGroup::make(packsOnly).empty());

  BackgroundListing noPacks;
  noPacks.backgrounds = std::vector<Background>{background("a", "Nature"), background("b")};
  EXPECT_EQ(shown(BackgroundGroup::make(noPacks)),
            (std::vector<Shown>{{"kind:Nature", {"a"}}, {"kind:Backgrounds", {"b"}}}));
}

TEST(BackgroundGroupMake, TheFirstOfTwoBackgroundsWithOneSlugStandsForBoth) {
  BackgroundListing listing;
  listing.backgrounds = std::vector<Background>{background("same", "Nature", std::nullopt, "First"),
                                                background("same", "Cities", std::nullopt, "Second")};
  // Named by a pack: the pack has the first; neither is grouped again by its key.
  listing.packs = std::vector<BackgroundPack>{pack("p", {"same"})};
  std::vector<BackgroundGroup> groups = BackgroundGroup::make(listing);
  ASSERT_EQ(shown(groups), (std::vector<Shown>{{"p", {"same"}}}));
  // The slugs are the same, so only the title shows which of the two was taken.
  EXPECT_EQ(groups[0].items[0].title, "First");

  // Named by no pack: each goes to its own key's group.
  listing.packs.reset();
  groups = BackgroundGroup::make(listing);
  EXPECT_EQ(shown(groups),
            (std::vector<Shown>{{"kind:Nature", {"same"}}, {"kind:Cities", {"same"}}}));
}

TEST(BackgroundGroupMatches, FindsTheTextInTheNameOrATitleCaseIgnoredAccentsKept) {
  const BackgroundGroup sunrise{"ab-easter-sunrise", "Easter Sunrise", std::nullopt, {}};
  const BackgroundGroup morning{"kind:Spring", "Spring",
                                std::nullopt,
                                {background("m", std::nullopt, std::nullopt, "Easter morning")}};
  const BackgroundGroup neither{"kind:Nature", "Nature",
                                std::nullopt,
                                {background("f", std::nullopt, std::nullopt, "Forest")}};
  const BackgroundGroup cafe{"kind:Café", "Café", std::nullopt, {}};
  struct Case {
    const BackgroundGroup* group;
    std::string text;
    bool matches;
  };
  const std::vector<Case> cases = {
      {&sunrise, "", true},        {&neither, "", true},         {&sunrise, "EASTER", true},
      {&morning, "EASTER", true},  {&neither, "EASTER", false},  {&sunrise, "sunrise", true},
      {&morning, "MORNING", true}, {&morning, "Spring", true},   {&sunrise, "Éaster", false},
      {&cafe, "CAFÉ", true},       {&cafe, "cafe", false},       {&cafe, "cafe\u0301", true},
      {&neither, "Forests", false}, {&neither, "\xff", false},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(each.group->matches(each.text), each.matches)
        << each.group->name << " / " << each.text;
  }
}

// The user's language decides which letters are the same but for case: in Turkish the dotted
// capital İ is the capital of i, elsewhere it is an I with a mark.
TEST(BackgroundGroupMatches, FollowsTheUsersLanguage) {
  const BackgroundGroup city{"kind:istanbul", "istanbul", std::nullopt, {}};
  struct Case {
    const char* locale;
    bool matches;
  };
  // ICU's default locale belongs to the whole process, so it is kept here and put back after the
  // loop for the tests that follow.
  const icu::Locale before = icu::Locale::getDefault();
  // A computer with no language chosen, whose ICU default is "en_US_POSIX", ignores case too.
  for (const Case& each :
       {Case{"en_GB", false}, Case{"tr_TR", true}, Case{"en_US_POSIX", false}}) {
    // ICU calls do nothing when handed a status that already holds an error, so each round starts
    // from zero.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(each.locale), status);
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(city.matches("İSTANBUL"), each.matches) << each.locale;
    EXPECT_TRUE(city.matches("ISTANBUL") || std::string_view(each.locale) == "tr_TR");
  }
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(before, status);
}

// Random text from the library, valid UTF-8 or not, never stops the program: names never
// keep a piece's "-", every group shows something, and every bar picture has a title.
TEST(BackgroundGroupRandomText, NamesGroupsAndSearchesAnyText) {
  // A fixed seed gives the same texts on every run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 random(20261228);
  // Beside separators and accented letters there are lone and cut-off UTF-8 bytes. The zero byte
  // is built by length, because a literal would end at it and give an empty string.
  const std::vector<std::string> atoms = {"-", "kind:", "a", "b", "é", "ß", "e\u0301", "\xff",
                                          "\xc3", "\xe2\x82", "\xf0\x9f\x98\x80", " ", std::string(1, '\0')};
  const auto text = [&] {
    std::string made;
    // A length of 0 is possible, so empty keys, slugs and titles are tried too.
    const int length = std::uniform_int_distribution<int>(0, 12)(random);
    for (int at = 0; at < length; ++at) {
      made += atoms[std::uniform_int_distribution<std::size_t>(0, atoms.size() - 1)(random)];
    }
    return made;
  };
  for (int round = 0; round < 1500; ++round) {
    const std::string key = text();
    const std::string name = BackgroundGroup::nameOf(key);
    // What follows "kind:" is kept as it stands, so such a name may rightly hold a hyphen.
    if (!key.starts_with("kind:")) {
      EXPECT_EQ(name.find('-'), std::string::npos) << key;
    }
    const std::string bar = Studio::LibraryBoard::barName("/pack/" + key + ".png");
    EXPECT_EQ(bar.find('-'), std::string::npos) << key;
    // Even a key made up of hyphens must leave some title; only an empty key may give an empty
    // one.
    if (!key.empty()) {
      EXPECT_FALSE(bar.empty()) << key;
    }

    BackgroundListing listing;
    listing.packs = std::vector<BackgroundPack>{pack(text(), {text(), text()})};
    std::vector<Background> backgrounds;
    for (int each = 0; each < 4; ++each) {
      // Category and pack are always present here but may be empty texts, which is a different
      // case from having none.
      backgrounds.push_back(background(text(), text(), text(), text()));
    }
    listing.backgrounds = backgrounds;
    for (const BackgroundGroup& group : BackgroundGroup::make(listing)) {
      // Whatever the keys are, no group may come out without items.
      EXPECT_FALSE(group.items.empty());
      (void)group.matches(text());
    }
  }
}

}  // namespace
