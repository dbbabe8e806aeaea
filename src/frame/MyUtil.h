#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Point.h"

namespace rt {
class DisplayObject;
}

// Stateless helpers shared by every screen.
class MyUtil {
 public:
  // Uniform in [min, max], both included; min when max < min.
  static int xGetRandom(int min, int max);
  // Drops the run of spaces, LFs and CRs at each end; tabs stay.
  static std::string trim(std::string_view text);
  // Lightness l: below 0 darkens by 1 + l, 0 or above blends toward white by l. Alpha is kept;
  // applied even to a clip whose alpha is 0.
  static void meidoChange(rt::DisplayObject& clip, double lightness);
  static void meidoChange(const std::shared_ptr<rt::DisplayObject>& clip, double lightness);
  static rt::Point getGlobalPoint(const rt::DisplayObject& obj);
  // Opens the address in the system browser; a refusal is ignored.
  static void webOpen(const std::string& address);
  static void _review();
  static void _line(const std::string& text);

  // The maker's server host the pages live on: the run's setting unless one was set here.
  static std::string domain();
  static void setDomain(std::string host);  // "" goes back to the setting

  // Address builders. They return "" for a host that is not a plain host[:port], so a bad
  // setting never opens some other page.
  static std::string reviewAddress(const std::string& host);
  static std::string lineAddress(const std::string& host, const std::string& text);
  static std::string lineMessage(const std::string& host, const std::string& text);
  // Percent-encodes every byte but ASCII letters, digits and @ * _ - . / ('+' too is encoded:
  // the page would read it as a space).
  static std::string urlEncode(std::string_view text);
  static bool isPlainHost(std::string_view host);
};
