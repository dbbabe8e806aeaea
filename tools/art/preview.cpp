// verdalis-art: a contact sheet of library symbols, for checking placeholder art by eye.
//
//   verdalis-art OUT.png COLUMNS CELL_W CELL_H [--scale S] [--origin X,Y] ITEM...
//
// ITEM is a symbol name, optionally followed by frames to stop on, down a path of children:
//   Flower7@5                 clip Flower7 stopped on frame 5
//   OrnamentBase@2/_in2@7/_in7@5   the slot figure on its flower frame, holder 7, rank 5
// Each item stands at (X, Y) of its cell (default: the cell's centre, 80 % down), with its
// name written under the cell.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  for (std::string p; std::getline(ss, p, sep);) out.push_back(p);
  return out;
}

// Name[@frame]
std::pair<std::string, int> nameFrame(const std::string& s) {
  auto at = s.find('@');
  if (at == std::string::npos) return {s, 0};
  return {s.substr(0, at), std::atoi(s.c_str() + at + 1)};
}

std::shared_ptr<rt::DisplayObject> build(const std::string& item) {
  auto steps = split(item, '/');
  auto [sym, frame] = nameFrame(steps[0]);
  auto obj = rt::symbols().instantiate(sym);
  std::shared_ptr<rt::DisplayObject> cur = obj;
  for (size_t i = 0;; ++i) {
    if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(cur); mc && frame > 0)
      mc->gotoAndStop(frame);
    if (i + 1 >= steps.size()) break;
    auto [child, f] = nameFrame(steps[i + 1]);
    auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(cur);
    cur = c ? c->getChildByName(child) : nullptr;
    if (!cur) {
      std::fprintf(stderr, "%s: no child %s\n", item.c_str(), child.c_str());
      break;
    }
    frame = f;
  }
  return obj;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr,
                 "usage: %s OUT.png COLUMNS CELL_W CELL_H [--scale S] [--origin X,Y] "
                 "ITEM...\n",
                 argv[0]);
    return 2;
  }
  std::string out = argv[1];
  int cols = std::atoi(argv[2]);
  double cw = std::atof(argv[3]), ch = std::atof(argv[4]);
  double scale = 1, ox = cw / 2, oy = ch * 0.8;
  std::vector<std::string> items;
  for (int i = 5; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--scale" && i + 1 < argc) {
      scale = std::atof(argv[++i]);
    } else if (a == "--origin" && i + 1 < argc) {
      auto p = split(argv[++i], ',');
      if (p.size() == 2) ox = std::atof(p[0].c_str()), oy = std::atof(p[1].c_str());
    } else {
      items.push_back(a);
    }
  }
  rt::installRenderHooks();
  if (auto err = rt::loadAssetLibrary(rt::packagedAssetsDir())) {
    std::fprintf(stderr, "%s\n", err->text().c_str());
    return 1;
  }
  auto stage = std::make_shared<rt::Stage>();
  int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
  stage->setStageSize(cols * cw, rows * ch);
  stage->setVisibleRect({0, 0, cols * cw, rows * ch});
  for (size_t i = 0; i < items.size(); ++i) {
    double cx = (i % cols) * cw, cy = (i / cols) * ch;
    try {
      auto obj = build(items[i]);
      obj->setX(cx + ox);
      obj->setY(cy + oy);
      obj->setScaleX(scale);
      obj->setScaleY(scale);
      stage->addChild(obj);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", items[i].c_str(), e.what());
    }
    auto label = std::make_shared<rt::TextField>();
    label->setText(items[i]);
    label->setX(cx + 4);
    label->setY(cy + ch - 18);
    label->setWidth(cw - 8);
    label->setHeight(18);
    stage->addChild(label);
  }
  rt::Renderer r;
  r.setBackgroundColor(0xf3f7f0);
  r.render(*stage);
  std::string error;
  if (!r.writePng(out, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
