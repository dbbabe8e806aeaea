#pragma once

#include <functional>
#include <string>

namespace rt {

// True for an address the system browser may be given: http:// or https://
// (any letter case) with a host, no whitespace and no control characters.
bool isOpenableUrl(const std::string& url);

// Opens `url` in the system browser. Anything isOpenableUrl refuses is
// dropped and false returned; nothing is ever passed through a shell.
bool navigateToURL(const std::string& url);

// Where accepted addresses go. The default starts xdg-open with the address
// as its one argument; the headless host installs a recorder instead.
using UrlHandler = std::function<void(const std::string& url)>;
void installUrlHandler(UrlHandler h);  // an empty handler restores the default

// The default handler, for hosts that want to chain to it.
void openWithSystemBrowser(const std::string& url);

}  // namespace rt
