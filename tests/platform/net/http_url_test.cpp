/*
 * Checks how URLs are assembled from scheme, host, path and query, which hosts are accepted, and
 * how broken UTF-8 is repaired. Tables of input and expected output drive the longer tests, and a
 * rejected scheme or host shows up as an empty URL. The configured host is shared by the whole
 * process and decides whether networking counts as on, so the test that sets it clears it again at
 * the end.
 */
#include <gtest/gtest.h>

#include "platform/net/HttpUrl.h"

namespace {

TEST(HttpUrl, BuildEncodesPathAndQuerySoInputCannotChangeStructure) {
  struct Case {
    std::string path;
    rt::http::Query query;
    std::string expected;
  };
  // Plus becomes %2B and a space %20, so "1+1 2" gives 1%2B1%202. Segments that are just "." or
  // ".." have their dots escaped, while dots elsewhere stay. The row with a NUL passes its length,
  // 5, because a plain literal would end at the NUL.
  const Case cases[] = {
      {"/api_v1/ad_ng_list.php", {{"xram", "42"}}, "http://h:8/api_v1/ad_ng_list.php?xram=42"},
      {"", {}, "http://h:8/"},
      {"a/b", {{"k", ""}}, "http://h:8/a/b?k="},
      {"/p", {{"a&b", "c=d"}, {"e", "f&g=h"}}, "http://h:8/p?a%26b=c%3Dd&e=f%26g%3Dh"},
      {"/p", {{"q", "x#frag"}}, "http://h:8/p?q=x%23frag"},
      {"/p", {{"q", "1+1 2"}}, "http://h:8/p?q=1%2B1%202"},
      {"/p", {{"q", "%41"}}, "http://h:8/p?q=%2541"},
      {"/p", {{"q", "\xE6\x97\xA5"}}, "http://h:8/p?q=%E6%97%A5"},
      {"/p", {{"q", std::string("a\0b\r\n", 5)}}, "http://h:8/p?q=a%00b%0D%0A"},
      {"/p", {{"q", "-._~"}}, "http://h:8/p?q=-._~"},
      {"/a?b#c", {}, "http://h:8/a%3Fb%23c"},
      {"/../etc/./x", {}, "http://h:8/%2E%2E/etc/%2E/x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(rt::http::buildUrl("http", "h:8", c.path, c.query), c.expected);
  }
}

TEST(HttpUrl, HostValidation) {
  // A port must lie in 1 to 65535, so 0 and 65536 both fail, as does a colon with nothing after
  // it.
  const std::pair<std::string, bool> cases[] = {
      {"example.org", true}, {"127.0.0.1:18080", true},
      {"[::1]:80", true},    {"my-host_1.local", true},
      {"", false},           {"h:", false},
      {"h:0", false},        {"h:65536", false},
      {"h:12ab", false},     {"evil.com/path", false},
      {"user@host", false},  {"h?x=1", false},
      {"h#f", false},        {"h o", false},
      {"http://h", false},   {"[::1", false},
      {":80", false},
  };
  for (const auto& [host, ok] : cases) {
    SCOPED_TRACE(host);
    EXPECT_EQ(rt::http::isValidHost(host), ok);
    EXPECT_EQ(rt::http::buildUrl("http", host, "/x").empty(), !ok);
  }
}

TEST(HttpUrl, SchemeMustBeHttpOrHttps) {
  EXPECT_EQ(rt::http::buildUrl("https", "h", "/x"), "https://h/x");
  EXPECT_EQ(rt::http::buildUrl("ftp", "h", "/x"), "");
  EXPECT_EQ(rt::http::buildUrl("javascript", "h", "/x"), "");
}

TEST(HttpUrl, ConfiguredHostAndNetworkOff) {
  rt::http::setHost("");
  EXPECT_FALSE(rt::http::networkOn());
  EXPECT_EQ(rt::http::url("/x"), "");
  rt::http::setHost("127.0.0.1:18080");
  EXPECT_TRUE(rt::http::networkOn());
  EXPECT_EQ(rt::http::url("/x", {{"k", "v w"}}), "http://127.0.0.1:18080/x?k=v%20w");
  rt::http::setHost("");
}

// A cut-off but well-begun sequence such as E6 97 yields one U+FFFD. In ED A0 80 the second byte
// cannot follow ED, so each of the three bytes is replaced by itself.
TEST(HttpUrl, Utf8RepairReplacesEachInvalidSequence) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},  // valid CJK kept
      {"\xF0\x9F\x8C\xB1", "\xF0\x9F\x8C\xB1"},                  // 4-byte kept
      {"a\xFF"
       "b",
       "a\uFFFD"
       "b"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE6\x97", "\uFFFD"},                            // truncated at end
      {"\xE6\x97x", "\uFFFDx"},                          // truncated mid-text
      {"\x80\x80", "\uFFFD\uFFFD"},                      // stray continuations
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(rt::http::toValidUtf8(in), out);
}

}  // namespace
