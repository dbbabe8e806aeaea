#pragma once

#include <string>
#include <string_view>

// How the addresses of the maker's server pages are kept to what they say: the host setting
// must be a plain host[:port] (letters, digits, '.', '-', ':'; at most 253 bytes), and text
// rides in a query escaped as the pages expect it.
struct ServerText {
  static bool isPlainHost(std::string_view host);
  // Percent-encodes every byte but ASCII letters, digits and @ * _ - . / ('+' too is encoded:
  // the pages would read it as a space).
  static std::string urlEncode(std::string_view text);
};
