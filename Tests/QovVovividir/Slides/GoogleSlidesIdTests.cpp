// Which pasted texts are share links of a presentation, and the id each gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Slides/GoogleSlides.h"

namespace QovVovividir {
namespace {

const std::string id20 = "1AbC-d_EfGhIjKlMnOpQ";  // exactly 20 characters
const std::string longId = "1x2Y3z_-AbCdEfGhIjKlMnOpQrStUvWxYz0123456789";

TEST(GoogleSlidesId, ReadsShareLinksByEveryRule) {
  struct Case {
    std::string text;
    std::optional<std::string> id;
  };
  const std::string base = "https://docs.google.com/presentation/d/";
  const std::vector<Case> cases = {
      {base + longId + "/edit", longId},
      {base + longId + "/edit?usp=sharing", longId},
      {base + longId + "/pub?start=false&loop=false", longId},
      {"https://docs.google.com/presentation/u/0/d/" + longId + "/edit", longId},
      {"https://docs.google.com/presentation/u/3/d/" + longId, longId},
      {base + longId, longId},
      {base + longId + "#slide=id.p", longId},
      {"  \t" + base + longId + "/edit\n", longId},
      {"\r\n" + base + longId + "\r\n", longId},
      {"\xC2\xA0" + base + longId + "\xE2\x80\xA8", longId},  // no-break space, line separator
      {"HTTPS://DOCS.Google.COM/presentation/d/" + longId + "/edit", longId},
      {"https://docs.google.com//presentation//d//" + longId, longId},
      {"https://docs.google.com/presentation/d/%31x2Y3z_-AbCdEfGhIjKlMnOpQ", "1x2Y3z_-AbCdEfGhIjKlMnOpQ"},
      {base + id20, id20},
      // Refused.
      {"http://docs.google.com/presentation/d/" + longId + "/edit", std::nullopt},
      {"ftp://docs.google.com/presentation/d/" + longId, std::nullopt},
      {"https://anna@docs.google.com/presentation/d/" + longId, std::nullopt},
      {"https://anna:secret@docs.google.com/presentation/d/" + longId, std::nullopt},
      {"https://docs.google.com:443/presentation/d/" + longId, std::nullopt},
      {"https://docs.google.com.example.org/presentation/d/" + longId, std::nullopt},
      {"https://sub.docs.google.com/presentation/d/" + longId, std::nullopt},
      {"https://drive.google.com/presentation/d/" + longId, std::nullopt},
      {"https://docs.google.com/document/d/" + longId + "/edit", std::nullopt},
      {"https://docs.google.com/presentation/" + longId, std::nullopt},
      {"https://docs.google.com/presentation/d/", std::nullopt},
      {"https://docs.google.com/presentation/u/d/" + longId, std::nullopt},
      {"https://docs.google.com/presentation/u/0/" + longId, std::nullopt},
      {"https://docs.google.com/d/" + longId, std::nullopt},
      {base + id20.substr(0, 19), std::nullopt},
      {base + "1AbC.d_EfGhIjKlMnOpQrS", std::nullopt},
      {base + "1AbC-d_EfGhIjKlMnOpQ\xC3\xA9", std::nullopt},
      {base + "1AbC-d_EfGhIjKlMnOp%2FQ", std::nullopt},
      {base + "1AbC-d_EfGhIjKlMnOp%zzQ", std::nullopt},
      {base + longId + " /edit", std::nullopt},
      {"docs.google.com/presentation/d/" + longId, std::nullopt},
      {"https://d\xC3\xB6" "cs.google.com/presentation/d/" + longId, std::nullopt},
      {"https://xn--dcs-0na.google.com/presentation/d/" + longId, std::nullopt},
      {std::string("https://docs.google.com/presentation/d/") + std::string(1, '\0') + longId,
       std::nullopt},
      {base + longId.substr(0, 10) + std::string(1, '\0') + longId, std::nullopt},
      {"", std::nullopt},
      {"   \n", std::nullopt},
      {"Sunday slides", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GoogleSlides::id(c.text), c.id) << c.text;
  }
}

TEST(GoogleSlidesId, LongTextsAreReadWholeAndRefusedWhenTheyAreNoLink) {
  const std::string base = "https://docs.google.com/presentation/d/";
  const std::string tenThousand(10'000, 'a');
  EXPECT_EQ(GoogleSlides::id(base + tenThousand), tenThousand);
  EXPECT_EQ(GoogleSlides::id(base + longId + "/" + tenThousand), longId);
  EXPECT_EQ(GoogleSlides::id(tenThousand), std::nullopt);
  EXPECT_EQ(GoogleSlides::id(std::string(10'000, ' ') + base + longId), longId);
  EXPECT_EQ(GoogleSlides::id(base + std::string(10'000, '.')), std::nullopt);
}

}  // namespace
}  // namespace QovVovividir
