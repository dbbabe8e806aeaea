#pragma once

// Private to rt_web: the default style of HTML elements, below every page's own styles.

namespace rt::web_detail {

extern const char* const kMasterCss;

}  // namespace rt::web_detail
