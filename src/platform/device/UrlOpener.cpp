/*
 * Checks web addresses and opens the accepted ones, through an installed handler or by starting
 * xdg-open as a child process. navigateToURL makes the check; openWithSystemBrowser expects an
 * address that has already passed it. Started children are kept in a list and reaped by a poller,
 * so their cleanup depends on the main loop running.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

#include "platform/device/Log.h"
#include "platform/device/MainLoop.h"
#include "platform/device/ProcessState.h"

extern char** environ;

namespace rt {

namespace {

UrlHandler& handler() {
  static UrlHandler h;
  return h;
}

// The prefix must be lower case, since just the characters of s are lowered.
bool startsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

// Children of xdg-open are reaped between frames so none stays a zombie.
std::vector<pid_t>& children() {
  static std::vector<pid_t> v;
  return v;
}

void reapChildren() {
  auto& v = children();
  std::erase_if(v, [](pid_t pid) {
    int status = 0;
    // WNOHANG gives 0 for a child still running, which keeps it listed. A negative result, as when
    // it was already reaped elsewhere, drops it.
    pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || r < 0;
  });
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
  constexpr size_t kMaxLength = 8192;
  if (url.empty() || url.size() > kMaxLength) return false;
  for (size_t i = 0; i < url.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (c <= 0x20 || c == 0x7F) return false;
    // C1 controls in UTF-8 (U+0080 to U+009F).
    if (c == 0xC2 && i + 1 < url.size() && (static_cast<unsigned char>(url[i + 1]) & 0xE0) == 0x80)
      return false;
  }
  size_t rest;
  if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else {
    return false;
  }
  // The authority must name a host.
  size_t end = url.find_first_of("/?#", rest);
  std::string authority =
      url.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
  if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  if (authority.empty() || authority[0] == ':') return false;
  return true;
}

void openWithSystemBrowser(const std::string& url) {
  // Installed with the first address and kept for the process, so repeated calls do not add
  // further pollers.
  static bool reaperInstalled = false;
  if (!reaperInstalled) {
    mainloop::addPoller(reapChildren);
    reaperInstalled = true;
  }
  std::string arg0 = "xdg-open";
  std::string arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    logError("url", "cannot start xdg-open for " + url);
    return;
  }
  children().push_back(pid);
}

bool navigateToURL(const std::string& url) {
  if (!isOpenableUrl(url)) return false;
  if (handler()) {
    handler()(url);
  } else {
    openWithSystemBrowser(url);
  }
  // True means the address was accepted; a failed start of xdg-open is logged and still ends here.
  return true;
}

void installUrlHandler(UrlHandler h) {
  handler() = std::move(h);
}

namespace {
const ProcessReset kProcessReset("url opener", ResetOrder::Device,
                                 [] { installUrlHandler(nullptr); });
}  // namespace

}  // namespace rt
