#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt::http {

using Query = std::vector<std::pair<std::string, std::string>>;

// The server host the game talks to ("example.org", "127.0.0.1:18080"). Empty
// means the network is off: every request then fails on the next poll.
void setHost(std::string host);
const std::string& host();
inline bool networkOn() {
  return !host().empty();
}

// True for a bare host name or address with an optional port: letters,
// digits, '.', '-', '_', a bracketed IPv6 literal, and ":digits".
bool isValidHost(std::string_view host);

// Percent-encodes every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~).
std::string percentEncode(std::string_view s);

// "scheme://host/path?k=v&...". Path segments and query keys and values are
// percent-encoded, so outside text can never add a segment, key or fragment
// ('/' in the path separates segments). Returns "" if the host or scheme
// (http or https) is not usable.
std::string buildUrl(std::string_view scheme, std::string_view host, std::string_view path,
                     const Query& query = {});
// The same against the configured host; "" while the network is off.
std::string url(std::string_view path, const Query& query = {}, std::string_view scheme = "http");

// Bytes as UTF-8: each invalid sequence becomes U+FFFD, valid text is unchanged.
std::string toValidUtf8(std::string_view bytes);

}  // namespace rt::http
