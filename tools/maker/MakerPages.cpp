// The maker's pages: small HTML documents styled for the game's web views, and the pictures
// they show, drawn once with cairo.

#include <cairo.h>

#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "MakerServer.h"

namespace maker::pages {

namespace {

// Builds complete HTML pages as strings and draws the PNG pictures they refer to. Pages take
// names, texts, link slugs and colours from one constant table and wrap them in the markup begun
// by head(); pictures are asked for separately, by names such as icon3 or hero1, whose number is a
// table position counted from 1. The page functions keep no state, while picture() holds a cache
// behind a mutex. A change to the table's order therefore has to be matched in the picture
// colours.
struct App {
  const char* name;
  const char* line;
  const char* slug;
  const char* colour;  // the app's own colour
};

// Position matters: entry i goes with icon i + 1 and with entry i of kIconBack and kPlant. The
// first three entries are the ones that banners, rectangles and the full-screen page show, and
// hero pictures exist only for them.
const App kApps[] = {
    {"森林小屋", "在树林深处盖一座小屋", "forest", "#2e7d32"},
    {"海边水族馆", "养满一缸会发光的鱼", "seaside", "#0277bd"},
    {"雪国小镇", "雪夜里点亮每一盏灯", "snow", "#6a4fa3"},
    {"沙漠花园", "在沙丘上种出仙人掌花", "desert", "#c77800"},
    {"和风庭院", "石灯笼和小小的锦鲤池", "garden", "#ad1457"},
    {"星空瓶", "把星星装进玻璃瓶里", "stars", "#283593"},
};

const App& app(int variant) {
  // The remainder of a negative number is negative in C++, hence the added 3. Variant 4 gives
  // index 0 again; variant 0 gives -1, then 2, the third entry.
  return kApps[((variant - 1) % 3 + 3) % 3];
}

// Ends after the head, so the caller adds the body and the closing html tag. Both strings go in
// verbatim. The page's css follows the default body rule, so a body rule in it wins, as the 16px
// margin of plainPage does.
std::string head(const std::string& title, const std::string& css) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title><style>body{margin:0;font-family:sans-serif;color:#3e2723}" + css +
         "</style></head>";
}

// -- pictures --

void rgb(cairo_t* cr, unsigned hex, double a = 1) {
  // Splits 0xRRGGBB into the 0 to 1 channels cairo expects: the 0xb3 of 0xb3e5fc is 179, or about
  // 0.70.
  cairo_set_source_rgba(cr, ((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0,
                        (hex & 255) / 255.0, a);
}

// Only lays the path; the caller fills or strokes it. The corners run clockwise from the top
// right, and cairo_arc itself draws the straight side from the end of one arc to the start of the
// next. The radius should not exceed half the shorter side.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Without a new sub-path the first arc would be joined by a line to whatever point was current
  // before.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// A little glass bottle with a plant, the maker's house style.
void bottle(cairo_t* cr, double cx, double top, double w, double h, unsigned plant) {
  // Parts are painted from back to front: neck, glass, soil, plant, flower. Sizes are shares of w
  // and h, so one routine serves both the icons and the larger hero bottles.
  rgb(cr, 0xb3e5fc);
  roundRect(cr, cx - w * 0.22, top, w * 0.44, h * 0.14, 4);
  cairo_fill(cr);
  rgb(cr, 0xe1f5fe, 0.85);
  // The body starts at 0.12 of the height and the neck ends at 0.14, so the two overlap and no gap
  // shows.
  roundRect(cr, cx - w / 2, top + h * 0.12, w, h * 0.88, w * 0.22);
  // Keeps the path, which the stroke below needs for the outline.
  cairo_fill_preserve(cr);
  rgb(cr, 0x4fc3f7);
  // The minimum keeps the outline visible on small bottles: width 120 gives 4, the icon's width 48
  // gives 1.6, and anything under 45 gets 1.5.
  cairo_set_line_width(cr, std::max(1.5, w / 30));
  cairo_stroke(cr);
  rgb(cr, 0x8d6e63);
  cairo_save(cr);
  cairo_translate(cr, cx, top + h * 0.86);
  cairo_scale(cr, w * 0.38, h * 0.07);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // A unit circle under a scaled matrix becomes an ellipse. Path points are transformed as they
  // are added, so restoring before the fill keeps the shape and brings back the normal scale for
  // what follows.
  cairo_restore(cr);
  cairo_fill(cr);
  rgb(cr, plant);
  cairo_save(cr);
  // Centre 0.62 with a half height of 0.24 puts the foot of the plant at 0.86, the middle of the
  // soil.
  cairo_translate(cr, cx, top + h * 0.62);
  cairo_scale(cr, w * 0.16, h * 0.24);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  rgb(cr, 0xf48fb1);
  cairo_arc(cr, cx + w * 0.05, top + h * 0.4, w * 0.07, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Both tables are indexed with the picture number minus one, so each needs six entries.
const unsigned kIconBack[] = {0x66bb6a, 0x29b6f6, 0x9575cd, 0xffb74d, 0xf06292, 0x5c6bc0};
const unsigned kPlant[] = {0x2e7d32, 0x00897b, 0x7e57c2, 0x8d6e63, 0xc2185b, 0x3949ab};

// Cairo delivers the PNG in pieces, so each one is appended. The explicit length keeps the zero
// bytes that binary data contains.
cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// An unknown name gives an empty string, which is how a caller can tell that there is no such
// picture.
std::string draw(const std::string& name) {
  const bool icon = name.rfind("icon", 0) == 0;
  const bool hero = name.rfind("hero", 0) == 0;
  if (!icon && !hero) return {};
  // Both prefixes are four letters long. A name without digits gives 0, which the range check
  // rejects.
  const int n = std::atoi(name.c_str() + 4);
  // Heroes stop at 3 because the sky and hill tables below have three entries.
  if (n < 1 || n > 6 || (hero && n > 3)) return {};
  const int w = icon ? 96 : 600, h = icon ? 96 : 300;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  if (icon) {
    rgb(cr, kIconBack[n - 1]);
    roundRect(cr, 2, 2, w - 4, h - 4, 20);
    cairo_fill(cr);
    rgb(cr, 0xffffff, 0.35);
    cairo_arc(cr, w * 0.3, h * 0.28, w * 0.18, 0, 2 * M_PI);
    cairo_fill(cr);
    bottle(cr, w / 2.0, h * 0.16, w * 0.5, h * 0.72, kPlant[n - 1]);
  } else {
    const unsigned sky[] = {0xb2ebf2, 0x81d4fa, 0xd1c4e9};
    const unsigned hill[] = {0x81c784, 0x4dd0e1, 0xeceff1};
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    const unsigned c = sky[n - 1];
    // The gradient runs from white at the top edge to the sky colour at the bottom.
    cairo_pattern_add_color_stop_rgb(g, 1, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                     (c & 255) / 255.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // Gives up this function's reference; the context holds its own for as long as the pattern is
    // its source.
    cairo_pattern_destroy(g);
    rgb(cr, 0xfff176);
    cairo_arc(cr, w * 0.82, h * 0.24, 34, 0, 2 * M_PI);
    cairo_fill(cr);
    rgb(cr, hill[n - 1]);
    cairo_move_to(cr, 0, h * 0.72);
    cairo_curve_to(cr, w * 0.25, h * 0.5, w * 0.55, h * 0.62, w, h * 0.55);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The mask clears bits in each channel and so can only darken it: 0x81c784 becomes 0x80c080.
    // The nearer hill thus stands out from the one behind.
    rgb(cr, hill[n - 1] & 0xd0d0d0);
    cairo_move_to(cr, 0, h * 0.86);
    cairo_curve_to(cr, w * 0.3, h * 0.74, w * 0.7, h * 0.9, w, h * 0.78);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    bottle(cr, w * 0.3, h * 0.2, 120, 190, kPlant[n - 1]);
    // Takes the plant colour two places after the big bottle's, so the two differ: hero 1 uses
    // entries 0 and 2.
    bottle(cr, w * 0.55, h * 0.38, 80, 130, kPlant[(n + 1) % 6]);
  }
  cairo_destroy(cr);
  std::string png;
  // The surface must still exist here; destroying the context above released only the context's
  // own reference to it.
  cairo_surface_write_to_png_stream(s, collect, &png);
  cairo_surface_destroy(s);
  return png;
}

}  // namespace

std::string picture(const std::string& name) {
  static std::mutex mu;
  static std::map<std::string, std::string> cache;
  // Held while drawing as well, so two requests for the same new picture cannot both draw it;
  // requests for other pictures wait meanwhile.
  std::lock_guard lk(mu);
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  // Empty results are stored too, so an unknown name is not tried again. The caller gets its own
  // copy, independent of the cache once the lock is released.
  return cache[name] = draw(name);
}

// The two unnamed sizes are ignored: the strip is laid out for a fixed height of 100px. Links
// carry the host, while images use paths relative to the server root. The small tag is a separate
// link after the main one, because HTML links cannot be nested.
std::string banner(const std::string& host, int, int variant) {
  const App& a = app(variant);
  const std::string n = std::to_string((variant - 1) % 3 + 1);
  return head(
             "Verdalis 推荐",
             "body{background:#fffbf0}"
             "a.all{display:block;position:relative;height:100px;text-decoration:none;"
             "border-top:3px solid " +
                 std::string(a.colour) +
                 "}"
                 ".icon{position:absolute;left:16px;top:9px}"
                 ".t{position:absolute;left:112px;top:14px;font-size:28px;font-weight:bold;color:" +
                 a.colour +
                 "}"
                 ".s{position:absolute;left:112px;top:56px;font-size:19px;color:#6d4c41}"
                 ".btn{position:absolute;right:18px;top:26px;padding:8px 18px;background:#ff8f00;"
                 "color:#ffffff;border-radius:22px;font-size:22px;font-weight:bold}"
                 ".tag{position:absolute;right:4px;top:2px;font-size:12px;color:#9e9e9e}") +
         "<body><a class=\"all\" href=\"http://" + host + "/app/" + a.slug +
         ".html\"><img class=\"icon\" src=\"/img/icon" + n +
         ".png\" width=\"76\" height=\"76\"><span class=\"t\">" + a.name +
         "</span><span class=\"s\">" + a.line + "</span><span class=\"btn\">免费下载</span></a>" +
         "<a class=\"tag\" href=\"http://" + host + "/ad/inner/about.html\">广告</a></body></html>";
}

std::string rectangle(const std::string& host, int width, int height, int variant) {
  const App& a = app(variant);
  const std::string n = std::to_string((variant - 1) % 3 + 1);
  // Multiplying first matters, as 3 / 5 alone is 0 in integers. For 300 by 250 the picture is 150
  // high, keeping the 2:1 shape of the 600 by 300 hero; the name then starts at 160 in 18px and
  // the line at 185 in 11px. The lower limits on the font sizes keep text readable in narrow
  // boxes.
  const int heroH = height * 3 / 5;
  return head("Verdalis 推荐",
              "body{background:#ffffff}"
              "a.all{display:block;position:relative;height:" +
                  std::to_string(height) +
                  "px;text-decoration:none}"
                  ".hero{display:block}"
                  ".t{position:absolute;left:16px;top:" +
                  std::to_string(heroH + 10) +
                  "px;font-size:" + std::to_string(std::max(14, width / 16)) +
                  "px;font-weight:bold;color:" + a.colour +
                  "}"
                  ".s{position:absolute;left:16px;top:" +
                  std::to_string(heroH + 14 + width / 14) +
                  "px;font-size:" + std::to_string(std::max(11, width / 26)) +
                  "px;color:#6d4c41}"
                  ".btn{position:absolute;right:16px;bottom:14px;padding:6px 16px;"
                  "background:#ff8f00;color:#ffffff;border-radius:18px;font-size:" +
                  std::to_string(std::max(12, width / 24)) +
                  "px;font-weight:bold}"
                  ".tag{position:absolute;left:6px;top:4px;padding:1px 6px;background:#ffffff;"
                  "color:#757575;font-size:12px;border-radius:6px}") +
         "<body><a class=\"all\" href=\"http://" + host + "/app/" + a.slug +
         ".html\"><img class=\"hero\" src=\"/img/hero" + n + ".png\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(heroH) + "\"><span class=\"t\">" +
         a.name + "</span><span class=\"s\">" + a.line +
         "</span><span class=\"btn\">马上去玩</span></a><a class=\"tag\" href=\"http://" + host +
         "/ad/inner/about.html\">广告</a></body></html>";
}

namespace {

// One row a game for the first `count` games: its icon (`icon` px square), name, line and a
// button captioned `button`, the whole row leading to the game's page.
std::string appRows(const std::string& host, int count, int icon, const std::string& button) {
  const std::string side = std::to_string(icon);
  std::string rows;
  // The index is not wrapped as in app(), so count may be at most 6, the length of the table.
  for (int i = 0; i < count; ++i) {
    const App& a = kApps[i];
    // The colour is set inline because it differs by row, while the rest of the look comes from
    // the page's css. A page using these rows must style row, icon, t, s and btn, whose absolute
    // positions depend on the row being positioned.
    rows += "<a class=\"row\" href=\"http://" + host + "/app/" + a.slug +
            ".html\"><img class=\"icon\" src=\"/img/icon" + std::to_string(i + 1) +
            ".png\" width=\"" + side + "\" height=\"" + side +
            "\"><span class=\"t\" style=\"color:" + a.colour + "\">" + a.name +
            "</span><span class=\"s\">" + a.line + "</span><span class=\"btn\">" + button +
            "</span></a>";
  }
  return rows;
}

}  // namespace

// The 72px icon at top 14 is centred in a 100px row. With the 64px heading and three rows of
// 110px, margin included, the content is 394px high.
std::string fullScreenAd(const std::string& host) {
  const std::string rows = appRows(host, 3, 72, "免费");
  return head("Verdalis 工作室",
              "body{background:#fff8e1}"
              ".h{display:block;height:64px;background:#8bc34a;color:#ffffff;font-size:26px;"
              "font-weight:bold;text-align:center;line-height:64px}"
              "a.row{display:block;position:relative;height:100px;margin:10px 12px 0 12px;"
              "background:#ffffff;border-radius:14px;text-decoration:none}"
              ".icon{position:absolute;left:12px;top:14px}"
              ".t{position:absolute;left:100px;top:18px;font-size:24px;font-weight:bold}"
              ".s{position:absolute;left:100px;top:56px;font-size:16px;color:#6d4c41}"
              ".btn{position:absolute;right:14px;top:32px;padding:6px 14px;background:#ff8f00;"
              "color:#ffffff;border-radius:16px;font-size:18px}") +
         "<body><div class=\"h\">我们的其他游戏</div>" + rows + "</body></html>";
}

// Lists the whole table. An 80px icon at top 12 is centred in the 104px row; the 2px border comes
// on top of that height, so a row with its margin takes 120px and all six take 720px.
std::string appWall(const std::string& host) {
  const std::string rows = appRows(host, 6, 80, "下载");
  return head("应用推荐",
              "body{background:#f1f8e9}"
              "a.row{display:block;position:relative;height:104px;margin:12px 14px 0 14px;"
              "background:#ffffff;border:2px solid #c5e1a5;border-radius:16px;"
              "text-decoration:none}"
              ".icon{position:absolute;left:12px;top:12px}"
              ".t{position:absolute;left:108px;top:18px;font-size:26px;font-weight:bold}"
              ".s{position:absolute;left:108px;top:60px;font-size:18px;color:#6d4c41}"
              ".btn{position:absolute;right:16px;top:34px;padding:6px 16px;background:#7cb342;"
              "color:#ffffff;border-radius:16px;font-size:20px}") +
         "<body>" + rows + "</body></html>";
}

// Title and text are inserted as they are, so markup in the text takes effect; the title appears
// both in the head and as the heading.
std::string plainPage(const std::string& title, const std::string& text) {
  return head(title, "body{margin:16px;background:#ffffff}h1{font-size:24px;color:#33691e}") +
         "<body><h1>" + title + "</h1><p>" + text + "</p></body></html>";
}

}  // namespace maker::pages
