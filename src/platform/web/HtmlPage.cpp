/*
 * Turns a page's HTML into laid-out content and paints it with cairo and Pango, with litehtml
 * doing the parsing, layout and hit testing. litehtml calls back into a private container for
 * fonts, text measurement, resources and drawing, so most of the code here runs during
 * construction, layout, draw or click. Pictures and style sheets are looked up by resolved address
 * in the caller's resources; a picture not held there is noted as wanted, and nothing is fetched
 * here. The order is construct, layout, then draw or click, since painting and hit testing use the
 * positions of the last layout.
 */
#include "platform/web/HtmlPage.h"

#include <cairo.h>
#include <litehtml/litehtml.h>
#include <litehtml/url.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/display/BitmapData.h"
#include "platform/render/FontSetup.h"
#include "platform/web/MasterCss.h"

namespace rt::web_detail {

namespace {

// Built on first use and shared by the pages, so the master style sheet is parsed once. The
// context is deliberately not deleted: a document may refer to it for as long as it lives.
litehtml::context& sharedContext() {
  static litehtml::context* ctx = [] {
    auto* c = new litehtml::context();
    c->load_master_stylesheet(kMasterCss);
    return c;
  }();
  return *ctx;
}

// Scales 0..255 channels to cairo's 0..1, so an alpha of 128 becomes about 0.5.
void setColor(cairo_t* cr, const litehtml::web_color& c) {
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

// Adds a path and leaves filling or clipping to the caller. Corners are circular, taken from the
// horizontal radii, and limited to half the shorter side so that neighbouring arcs cannot overlap:
// a radius of 30 on a 40 by 20 box becomes 10.
void roundedRect(cairo_t* cr, const litehtml::position& p, const litehtml::border_radiuses& r) {
  const double x = p.x, y = p.y, w = p.width, h = p.height;
  auto clampR = [&](int v) { return std::clamp(static_cast<double>(v), 0.0, std::min(w, h) / 2); };
  const double tl = clampR(r.top_left_x), tr = clampR(r.top_right_x);
  const double br = clampR(r.bottom_right_x), bl = clampR(r.bottom_left_x);
  if (tl <= 0 && tr <= 0 && br <= 0 && bl <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  // Starts a fresh sub-path, otherwise cairo would join its current point to the first arc with a
  // line. The arcs run clockwise from the top right, and cairo adds the straight edges between
  // them.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - tr, y + tr, tr, -M_PI / 2, 0);
  cairo_arc(cr, x + w - br, y + h - br, br, 0, M_PI / 2);
  cairo_arc(cr, x + bl, y + h - bl, bl, M_PI / 2, M_PI);
  cairo_arc(cr, x + tl, y + tl, tl, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace

// Null entries, which stand for failed pictures, add nothing. The width is widened before
// multiplying because a product such as 50000 by 50000 does not fit in 32 bits.
int64_t PageResources::picturePixels() const {
  int64_t n = 0;
  for (const auto& [url, img] : images)
    if (img) n += static_cast<int64_t>(img->width()) * img->height();
  return n;
}

// With an empty base the reference is returned unchanged, so the result is absolute only if the
// reference or the base was.
std::string HtmlPage::resolve(const std::string& base, const std::string& ref) {
  if (base.empty()) return ref;
  return litehtml::resolve(litehtml::url(base), litehtml::url(ref)).string();
}

// The callbacks litehtml needs, plus the state they share: the current base address, the font
// table, the view size and the cairo context of a draw in progress. It owns the document and its
// fonts, but only borrows the resources and the set of wanted pictures.
class HtmlPage::Container final : public litehtml::document_container {
 public:
  Container(const std::string& baseUrl, const PageResources* res, std::set<std::string>* wanted)
      : base_(baseUrl), res_(res), wanted_(wanted) {}

  ~Container() {
    doc_.reset();  // it deletes its fonts through this container
    for (auto& f : fonts_)
      if (f.desc) pango_font_description_free(f.desc);
  }

  // Parsing already calls back into this object for fonts, style sheets and pictures, so the base
  // address and both borrowed pointers must be set first. The text is passed as a C string and
  // ends at its first NUL.
  void build(const std::string& html) {
    doc_ = litehtml::document::createFromUTF8(html.c_str(), this, &sharedContext());
  }

  litehtml::document* doc() { return doc_.get(); }
  // The view size reported to litehtml for the client area and media features; layout() sets it
  // and keeps both sides at least 1.
  int width = 1, height = 1;
  cairo_t* cr = nullptr;  // while drawing
  // Set by on_anchor_click while click() runs, which then takes it out again.
  std::optional<std::string> clicked;

  // -- fonts and text --
  litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override {
    Font f;
    f.desc = pango_font_description_new();
    // The packaged font is the only one the text context sees: every family maps to it.
    pango_font_description_set_family(f.desc, render_detail::kDefaultFontFamily);
    // Bounds the size a page can ask for. The absolute size is in pixels times PANGO_SCALE, not in
    // points, so 16 gives 16 pixel text whatever the resolution.
    const int px = std::clamp(size, 1, 512);
    pango_font_description_set_absolute_size(f.desc, px * PANGO_SCALE);
    pango_font_description_set_weight(f.desc,
                                      weight >= 600 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(
        f.desc, italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    f.decoration = decoration;
    PangoFontMetrics* m = pango_context_get_metrics(render_detail::textContext(), f.desc, nullptr);
    // litehtml works in whole pixels, so both metrics are rounded up to keep glyphs inside their
    // line: an ascent of 14.3 becomes 15.
    f.ascent = static_cast<int>(std::ceil(pango_font_metrics_get_ascent(m) / double(PANGO_SCALE)));
    f.descent =
        static_cast<int>(std::ceil(pango_font_metrics_get_descent(m) / double(PANGO_SCALE)));
    pango_font_metrics_unref(m);
    if (fm) {
      fm->ascent = f.ascent;
      fm->descent = f.descent;
      fm->height = f.ascent + f.descent;
      // An estimate from the ascent, not a measured value: an ascent of 15 gives 7.
      fm->x_height = std::max(1, f.ascent / 2);
      // Decorated text needs its spaces drawn too, or the underline would break between words.
      fm->draw_spaces = decoration != 0;
    }
    // The handle is the index plus one, which keeps 0 free as "no font". Indexes stay valid when
    // the vector grows, whereas pointers to its entries would not.
    fonts_.push_back(f);
    return fonts_.size();
  }

  void delete_font(litehtml::uint_ptr) override {}  // freed with the container

  // Measures with the same kind of layout that draw_text paints, so the widths agree. Rounding up
  // makes 40.2 pixels count as 41, so a word is not given less room than it needs.
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
    PangoLayout* l = layoutFor(text, font);
    if (!l) return 0;
    int w = 0, h = 0;
    pango_layout_get_size(l, &w, &h);
    g_object_unref(l);
    return static_cast<int>(std::ceil(w / double(PANGO_SCALE)));
  }

  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override {
    auto* c = reinterpret_cast<cairo_t*>(hdc);
    const Font* f = fontAt(font);
    PangoLayout* l = layoutFor(text, font);
    if (!c || !f || !l) {
      // The layout may exist even though the cairo context is missing, so it has to be released
      // here as well.
      if (l) g_object_unref(l);
      return;
    }
    const double baseline = pango_layout_get_baseline(l) / double(PANGO_SCALE);
    int w = 0, h = 0;
    pango_layout_get_size(l, &w, &h);
    cairo_save(c);
    setColor(c, color);
    // Pango places a layout by its top edge, so the offset moves its baseline to pos.y plus the
    // rounded ascent. With pos.y 100, ascent 15 and a layout baseline of 14.2, the top goes to
    // 100.8 and the baseline to 115, which the decoration lines also use.
    cairo_move_to(c, pos.x, pos.y + f->ascent - baseline);
    pango_cairo_show_layout(c, l);
    const double width = w / double(PANGO_SCALE);
    const double lineY = pos.y + f->ascent;
    if (f->decoration & litehtml::font_decoration_underline)
      cairo_rectangle(c, pos.x, lineY + 1, width, 1);
    if (f->decoration & litehtml::font_decoration_linethrough)
      cairo_rectangle(c, pos.x, lineY - f->ascent / 3.0, width, 1);
    if (f->decoration & litehtml::font_decoration_overline)
      cairo_rectangle(c, pos.x, pos.y, width, 1);
    cairo_fill(c);
    cairo_restore(c);
    g_object_unref(l);
  }

  // 96 pixels to 72 points, in integer arithmetic: 12 becomes 16 and 10 becomes 13.
  int pt_to_px(int pt) const override { return pt * 4 / 3; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override {
    return render_detail::kDefaultFontFamily;
  }

  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& m) override {
    auto* c = reinterpret_cast<cairo_t*>(hdc);
    if (!c) return;
    cairo_save(c);
    setColor(c, m.color);
    const double x = m.pos.x, y = m.pos.y, w = m.pos.width, h = m.pos.height;
    if (m.marker_type == litehtml::list_style_type_square) {
      cairo_rectangle(c, x, y, w, h);
      cairo_fill(c);
    } else {
      // A circle marker is outlined; types other than square and circle get a filled dot.
      cairo_arc(c, x + w / 2, y + h / 2, std::min(w, h) / 2, 0, 2 * M_PI);
      if (m.marker_type == litehtml::list_style_type_circle) {
        cairo_set_line_width(c, 1);
        cairo_stroke(c);
      } else {
        cairo_fill(c);
      }
    }
    cairo_restore(c);
  }

  // -- pictures --
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override {
    // Called while the page is parsed. A null entry in the resources counts as present, so a
    // picture that failed is not wanted again.
    const std::string url = absolute(src, baseurl);
    if (!url.empty() && !res_->images.count(url)) wanted_->insert(url);
  }

  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                      litehtml::size& sz) override {
    // A picture that is absent or failed reports 0 by 0.
    sz.width = sz.height = 0;
    if (auto img = imageAt(absolute(src, baseurl))) {
      sz.width = img->width();
      sz.height = img->height();
    }
  }

  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
    auto* c = reinterpret_cast<cairo_t*>(hdc);
    if (!c) return;
    cairo_save(c);
    // Successive clips intersect, so painting is limited to the part of the clip box inside the
    // rounded border box. The restore at the end removes both.
    roundedRect(c, bg.border_box, bg.border_radius);
    cairo_clip(c);
    cairo_rectangle(c, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
    cairo_clip(c);
    if (bg.color.alpha > 0) {
      setColor(c, bg.color);
      cairo_paint(c);
    }
    auto img = bg.image.empty() ? nullptr : imageAt(absolute(bg.image.c_str(), bg.baseurl.c_str()));
    if (img && bg.image_size.width > 0 && bg.image_size.height > 0) {
      cairo_surface_t* s = surfaceOf(*img);
      cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
      cairo_matrix_t mx;
      // A pattern matrix maps page coordinates to picture pixels, so it holds the inverse of the
      // visible scaling, and the translation applies before the scale. A 200 pixel wide picture
      // shown 100 wide at x 10 has scale 2: page x 60 becomes 50, then pixel 100.
      cairo_matrix_init_scale(&mx, double(img->width()) / bg.image_size.width,
                              double(img->height()) / bg.image_size.height);
      cairo_matrix_translate(&mx, -bg.position_x, -bg.position_y);
      cairo_pattern_set_matrix(p, &mx);
      cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
      const bool repeat = bg.repeat == litehtml::background_repeat_repeat;
      cairo_pattern_set_extend(p, repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
      cairo_set_source(c, p);
      if (bg.repeat == litehtml::background_repeat_no_repeat) {
        cairo_rectangle(c, bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height);
        cairo_fill(c);
      } else {
        cairo_paint(c);
      }
      cairo_pattern_destroy(p);
      cairo_surface_destroy(s);
    }
    cairo_restore(c);
  }

  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& p,
                    bool) override {
    auto* c = reinterpret_cast<cairo_t*>(hdc);
    if (!c) return;
    // Fills one side as a plain rectangle, skipping sides with no width or no visible style.
    auto side = [&](const litehtml::border& e, double x, double y, double w, double h) {
      if (e.width <= 0 || e.style == litehtml::border_style_none ||
          e.style == litehtml::border_style_hidden)
        return;
      setColor(c, e.color);
      cairo_rectangle(c, x, y, w, h);
      cairo_fill(c);
    };
    cairo_save(c);
    auto same = [](const litehtml::border& a, const litehtml::border& o) {
      return a.width == o.width && a.style == o.style && a.color.red == o.color.red &&
             a.color.green == o.color.green && a.color.blue == o.color.blue &&
             a.color.alpha == o.color.alpha;
    };
    const auto& r = b.radius;
    const bool rounded =
        r.top_left_x > 0 || r.top_right_x > 0 || r.bottom_left_x > 0 || r.bottom_right_x > 0;
    // A single ring can stand for the border only when the four sides match in width, style and
    // colour.
    if (rounded && b.top.width > 0 && same(b.top, b.left) && same(b.top, b.right) &&
        same(b.top, b.bottom) && b.top.style != litehtml::border_style_none &&
        b.top.style != litehtml::border_style_hidden) {
      // One stroke along the rounded edge, inside the box.
      const double w = b.top.width;
      litehtml::position in(p.x, p.y, p.width, p.height);
      cairo_new_path(c);
      roundedRect(c, in, r);
      // With the even-odd rule the area inside both outlines is left empty, so only the band
      // between them is filled. A 100 by 40 box with width 2 gets an inner outline of 96 by 36.
      roundedRect(c, litehtml::position(p.x + w, p.y + w, p.width - 2 * w, p.height - 2 * w), r);
      cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
      setColor(c, b.top.color);
      cairo_fill(c);
      cairo_restore(c);
      return;
    }
    // The sides overlap at the corners, where the later ones win: left and right cover the ends of
    // top and bottom.
    side(b.top, p.x, p.y, p.width, b.top.width);
    side(b.bottom, p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width);
    side(b.left, p.x, p.y, b.left.width, p.height);
    side(b.right, p.right() - b.right.width, p.y, b.right.width, p.height);
    cairo_restore(c);
  }

  // -- the document's place --
  void set_caption(const litehtml::tchar_t*) override {}  // the scan reads the title
  // The new base may itself be relative, so it is resolved against the current one; later
  // addresses then use the result.
  void set_base_url(const litehtml::tchar_t* base) override {
    if (base && *base) base_ = HtmlPage::resolve(base_, base);
  }
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) override {
    if (url && *url) clicked = HtmlPage::resolve(base_, url);
  }
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
    // ASCII only: the CJK texts of the pages have no letter case.
    if (tt == litehtml::text_transform_uppercase)
      for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    else if (tt == litehtml::text_transform_lowercase)
      for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  // A sheet not among the resources becomes empty text. The base is changed to the sheet's own
  // address, so that relative addresses inside it resolve from there rather than from the page.
  void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                  litehtml::tstring& baseurl) override {
    const std::string abs = absolute(url.c_str(), baseurl.c_str());
    auto it = res_->styleSheets.find(abs);
    text = it == res_->styleSheets.end() ? std::string() : it->second;
    baseurl = abs;
  }
  // This callback is given no drawing handle, hence the stored context. Each call saves one cairo
  // state, which del_clip restores, so nested clips narrow one another.
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& r, bool,
                bool) override {
    if (!cr) return;
    cairo_save(cr);
    roundedRect(cr, pos, r);
    cairo_clip(cr);
    ++clips_;
  }
  void del_clip() override {
    if (!cr || clips_ == 0) return;
    cairo_restore(cr);
    --clips_;
  }
  // Undoes clips still open when drawing ends. It must run while cr is set: del_clip returns early
  // without it, and the count would not reach zero.
  void endDraw() {
    while (clips_ > 0) del_clip();
  }
  void get_client_rect(litehtml::position& client) const override {
    client = litehtml::position(0, 0, width, height);
  }
  // Null lets litehtml create its own element for the tag.
  std::shared_ptr<litehtml::element> create_element(
      const litehtml::tchar_t*, const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = width;
    media.height = media.device_height = height;
    media.color = 8;
    // Matches the 96 per inch behind pt_to_px.
    media.resolution = 96;
  }
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "zh";
    culture = "CN";
  }

 private:
  struct Font {
    PangoFontDescription* desc = nullptr;
    unsigned decoration = 0;
    int ascent = 0, descent = 0;
  };

  // Undoes the plus one of create_font; 0 or an unknown handle gives null. The pointer is good
  // only until another font is added.
  const Font* fontAt(litehtml::uint_ptr id) const {
    return id >= 1 && id <= fonts_.size() ? &fonts_[id - 1] : nullptr;
  }
  // The caller owns the returned layout and must unref it. Null means an unknown font or null
  // text.
  PangoLayout* layoutFor(const char* text, litehtml::uint_ptr font) const {
    const Font* f = fontAt(font);
    if (!f || !text) return nullptr;
    PangoLayout* l = pango_layout_new(render_detail::textContext());
    pango_layout_set_font_description(l, f->desc);
    pango_layout_set_text(l, text, -1);
    return l;
  }
  // A given base is first resolved against the page's, since it may be relative itself. An empty
  // source gives an empty string, which load_image ignores.
  std::string absolute(const char* src, const char* baseurl) const {
    if (!src || !*src) return {};
    const std::string base = baseurl && *baseurl ? HtmlPage::resolve(base_, baseurl) : base_;
    return HtmlPage::resolve(base, src);
  }
  // Null covers both a picture not held and one held as failed.
  std::shared_ptr<BitmapData> imageAt(const std::string& url) const {
    auto it = res_->images.find(url);
    return it == res_->images.end() ? nullptr : it->second;
  }
  // Wraps the bitmap's own pixels without copying them, so the bitmap must outlive the surface,
  // and the caller destroys the surface.
  static cairo_surface_t* surfaceOf(BitmapData& img) {
    return cairo_image_surface_create_for_data(img.data(), CAIRO_FORMAT_ARGB32, img.width(),
                                               img.height(), img.stride());
  }

  std::string base_;
  const PageResources* res_;
  std::set<std::string>* wanted_;
  std::vector<Font> fonts_;  // before doc_: the document outlives none of them
  litehtml::document::ptr doc_;
  int clips_ = 0;
};

HtmlPage::HtmlPage(const std::string& html, const std::string& baseUrl,
                   const PageResources* resources)
    : container_(std::make_unique<Container>(baseUrl, resources, &wanted_)) {
  // Kept out of the container's constructor because wanted_ is declared after container_ and does
  // not exist yet when the container receives its address. Parsing inserts into that set, so it
  // has to wait for the constructor body.
  container_->build(html);
}

// Defined here because the header only declares Container, and the unique_ptr needs the complete
// type to delete it.
HtmlPage::~HtmlPage() = default;

// The size is stored before rendering because litehtml asks for it through the container. Only the
// width is passed to render; the height reaches litehtml through the client area and media
// features.
void HtmlPage::layout(int width, int height) {
  container_->width = std::max(1, width);
  container_->height = std::max(1, height);
  if (auto* d = container_->doc()) d->render(container_->width);
}

// Draws straight into the bitmap's memory from the page's top left corner; a bitmap without pixels
// is left alone.
void HtmlPage::draw(BitmapData& into) {
  if (!into.data()) return;
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      into.data(), CAIRO_FORMAT_ARGB32, into.width(), into.height(), into.stride());
  cairo_t* c = cairo_create(s);
  cairo_set_source_rgb(c, 1, 1, 1);
  cairo_paint(c);
  if (auto* d = container_->doc()) {
    container_->cr = c;
    litehtml::position clip(0, 0, into.width(), into.height());
    d->draw(reinterpret_cast<litehtml::uint_ptr>(c), 0, 0, &clip);
    // Must come before cr is cleared and the context destroyed, since closing a clip restores a
    // state on it.
    container_->endDraw();
    container_->cr = nullptr;
  }
  cairo_destroy(c);
  // Finishes pending drawing into the shared pixels before the bitmap is marked as changed.
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  into.markChanged();
}

std::optional<std::string> HtmlPage::click(int x, int y) {
  auto* d = container_->doc();
  if (!d) return std::nullopt;
  // Drops any earlier address, so the result can only come from this press and release.
  container_->clicked.reset();
  // litehtml fills this with areas to repaint; they are not passed on to the caller.
  litehtml::position::vector boxes;
  d->on_lbutton_down(x, y, x, y, boxes);
  d->on_lbutton_up(x, y, x, y, boxes);
  // Hands the address over and leaves the member empty; without a followed link the result is
  // empty too.
  return std::exchange(container_->clicked, std::nullopt);
}

}  // namespace rt::web_detail
