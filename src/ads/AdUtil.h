#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Point.h"

namespace rt {
class DisplayObject;
class StageWebView;
}  // namespace rt

// Small helpers of the ad layer.
namespace AdUtil {

// Uniform in [min, max], both included (the runtime's random numbers).
int xGetRandom(int min, int max);
// Without the runs of spaces, LFs and CRs at each end; tabs stay.
std::string trim(std::string_view text);
// Percent-encodes every byte but ASCII letters, digits and - . _ ~, so that a value can never
// add a key, a fragment or a second address to a query.
std::string escape(std::string_view value);
// "http://" + host + path, or "" when the host is not a plain host[:port] (the network off).
std::string serverUrl(const std::string& host, const std::string& path);
// An ad page whose title is empty or holds "404", "Not" or "ページが" anywhere has failed.
bool acceptableTitle(const std::string& title);
// The page a view has loaded is an ad: an acceptable title, served with a 2xx status (an
// error page is no ad, whatever its title says).
bool acceptablePage(const rt::StageWebView& view);
// The address a view stands at, without the "&xram=" tail of a randomised load.
std::string withoutRandom(const std::string& location);
// A navigation from `current` to `target` leaves the very page that was loaded at `adUrl_ram`,
// the randomised address of `adUrl`, for somewhere else: the one kind of link that may open
// the system browser.
bool leavesOwnPage(const std::string& current, const std::string& target, const std::string& adUrl,
                   const std::string& adUrl_ram);
// Opens an http or https address in the system browser; anything else is refused.
void webOpen(const std::string& address);
rt::Point getGlobalPoint(const rt::DisplayObject& obj);

}  // namespace AdUtil
