#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text helpers of the table parser. Table texts are outside input: every conversion gives a
// defined value for any text.
namespace protext {

// Line ends made CR, a leading byte-order mark dropped, and the run of spaces, CRs and LFs at
// both ends removed (tabs stay). Loaded texts already have this form, so applying it again is
// harmless; raw file texts parse the same way.
std::string normalise(std::string_view text);
// Lines of the normalised text; empty text is one empty line.
std::vector<std::string> splitLines(std::string_view text);
std::vector<std::string> split(std::string_view text, char sep);

// Text to double: surrounding white space ignored, empty text 0, anything that is not a whole
// number literal (decimal, exponent, or 0x hex) not-a-number.
double toNumber(std::string_view text);
// toNumber cut toward zero; not-a-number gives 0, values beyond 32 bits clamp.
int32_t toInt(std::string_view text);
// The leading integer: white space skipped, an optional sign, then digits; none gives 0;
// values beyond 32 bits clamp.
int32_t leadingInt(std::string_view text);
// A double clamped into the 32-bit range and cut toward zero; not-a-number gives 0.
int32_t clampToInt(double value);

}  // namespace protext
