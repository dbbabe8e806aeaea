#include "platform/web/MasterCss.h"

namespace rt::web_detail {

// What a page may rely on without styling anything itself: block elements, headings, lists,
// tables, links, and nothing shown of the head.
const char* const kMasterCss = R"css(
html { display: block; }
head, title, meta, link, style, script, base, noscript, template { display: none; }
body { display: block; margin: 8px; }
div, p, section, article, header, footer, nav, aside, main, figure, figcaption,
address, blockquote, form, fieldset, hr, center, dl, dt, dd { display: block; }
p, blockquote, dl, figure { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
center { text-align: center; }
h1, h2, h3, h4, h5, h6 { display: block; font-weight: bold; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; }
ul, ol, menu { display: block; margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { font-weight: bold; text-align: center; }
caption { display: table-caption; text-align: center; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
a:link { color: #0645ad; text-decoration: underline; }
img { display: inline-block; }
hr { border-top: 1px solid #999999; margin-top: 0.5em; margin-bottom: 0.5em; }
pre, code, tt, kbd, samp { font-family: monospace; }
pre { display: block; white-space: pre; margin-top: 1em; margin-bottom: 1em; }
)css";

}  // namespace rt::web_detail
