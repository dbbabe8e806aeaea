/*
 * Sends opened addresses to a list instead of a browser, then offers the opener texts it must
 * refuse or accept. Refusal has to show in both the check and the call, and leave the list empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/UrlOpener.h"

namespace {

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler captures this fixture, which is built anew for each test, so it is installed
    // again each time.
    rt::installUrlHandler([this](const std::string& u) { opened.push_back(u); });
  }
  std::vector<std::string> opened;
};

TEST_F(UrlOpenerTest, RefusesAnythingButPlainHttpAndHttps) {
  // In the row with length 22, the address takes 19 characters, followed by the NUL, the x and the
  // literal's own terminator.
  const std::string refused[] = {
      "",
      "javascript:alert(1)",
      "JavaScript:alert(1)",
      "file:///etc/passwd",
      "data:text/html,<b>x</b>",
      "ftp://example.com/",
      "http://x y",
      "http://example.com/\n",
      "http://example.com/\r\nX: y",
      std::string("http://example.com/\0x", 22),
      "http://example.com/\t",
      "http://example.com/\x7f",
      "http://example.com/\xc2\x85",  // NEL
      "http://",
      "https:///path",
      "http://:80/",
      " http://example.com/",
      "-http://example.com/",
      "httpx://example.com/",
      "http:/example.com",
      std::string("http://example.com/") + std::string(9000, 'a'),
  };
  for (const auto& u : refused) {
    EXPECT_FALSE(rt::isOpenableUrl(u)) << u;
    EXPECT_FALSE(rt::navigateToURL(u)) << u;
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(UrlOpenerTest, AcceptsHttpAndHttpsAsGiven) {
  const std::string accepted[] = {
      "http://example.com",
      "https://example.com/path?q=%E5%BA%94&x=1#top",
      "HTTPS://Example.com/",
      "http://127.0.0.1:8080/api_v1/tw_common.php?in_msg=a%20b",
      "https://example.com/\xe5\xba\x94\xe7\x94\xa8",
  };
  for (const auto& u : accepted) EXPECT_TRUE(rt::navigateToURL(u)) << u;
  // Letter case, escapes and raw UTF-8 bytes must arrive unchanged and in order.
  EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
}

}  // namespace
