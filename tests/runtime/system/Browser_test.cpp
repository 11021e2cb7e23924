/*
 * Checks which addresses are passed on to the browser and how a failed start is reported, with an
 * opener that only records each address and answers as the test tells it.
 */
#include "runtime/system/Browser.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rt;

namespace {

// No browser in tests: the opener records what it was handed.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Browser::setOpener([this](const std::string& url) {
      opened.push_back(url);
      return openerWorks;
    });
  }
  // The opener captures this fixture and must not outlive it.
  void TearDown() override { Browser::setOpener(nullptr); }

  std::vector<std::string> opened;
  bool openerWorks = true;
};

}  // namespace

TEST_F(BrowserTest, OpensOnlyHttpAndHttpsAddresses) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is matched without regard to case, a host must follow the slashes, and a space or
  // line break refuses the whole address.
  const Case cases[] = {
      {"https://example.com/app?id=1", true},
      {"http://127.0.0.1:8080", true},
      {"HTTPS://Example.com", true},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--flag", false},
      {"", false},
  };
  for (const Case& c : cases) {
    opened.clear();
    EXPECT_EQ(Browser::open(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << "a refused address never reaches the browser: " << c.url;
  }
}

TEST_F(BrowserTest, ReportsABrowserThatFailedToStart) {
  openerWorks = false;
  EXPECT_FALSE(Browser::open("https://example.com"));
  // The opener was called, exactly once, so the false came from its answer and not from the
  // address check.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com"});
}
