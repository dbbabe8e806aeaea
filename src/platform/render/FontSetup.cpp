#include "platform/render/FontSetup.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>
#include <sys/stat.h>

namespace rt::render_detail {

namespace {

const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

bool fileExists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// A fontconfig configuration holding only the packaged font; null when the
// font is missing (the system configuration is used then).
// The font has one weight; bold text is emboldened synthetically.
const char kSyntheticBold[] = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more"><const>medium</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>)";

FcConfig* privateFontConfig() {
  FcConfig* config = nullptr;
  for (const char* file : kFontFiles) {
    if (!fileExists(file)) continue;
    if (!config) {
      config = FcConfigCreate();
      FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kSyntheticBold),
                                     FcFalse);
    }
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file));
  }
  return config;
}

PangoContext* makeContext() {
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (!map) map = pango_cairo_font_map_new();
  if (PANGO_IS_FC_FONT_MAP(map)) {
    if (FcConfig* config = privateFontConfig()) {
      pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
      FcConfigDestroy(config);  // the font map holds its own reference
    }
  }
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
  PangoContext* ctx = pango_font_map_create_context(map);
  g_object_unref(map);  // the context keeps the map

  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_subpixel_order(opts, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  pango_cairo_context_set_font_options(ctx, opts);
  cairo_font_options_destroy(opts);
  pango_cairo_context_set_resolution(ctx, 72.0);
  pango_context_set_round_glyph_positions(ctx, FALSE);
  pango_context_set_language(ctx, pango_language_from_string("zh-cn"));
  pango_context_set_base_dir(ctx, PANGO_DIRECTION_LTR);
  return ctx;
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VERDALIS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VERDALIS_ASAN)
// Fontconfig, pango and glib keep process-wide caches they never free, and fontconfig
// links its patterns through encoded offsets the leak checker cannot follow. Their
// allocations are not ours to free; anything allocated by our own code (cairo surfaces
// included) is still reported. The one list for the whole program: add other libraries'
// entries here rather than defining this hook a second time.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libpango\n"
         "leak:libharfbuzz.so\n"
         "leak:libfreetype.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libglib-2.0.so\n";
}
#endif

PangoContext* textContext() {
  // Lives for the process: pango keeps per-map caches we want to reuse.
  static PangoContext* ctx = makeContext();
  return ctx;
}

}  // namespace rt::render_detail
