/*
 * Draws an order's bottle from its item slots. Both public fills go through rebuild, which empties
 * the display and adds back glass, figures and front glass in that order, since later children
 * cover earlier ones. The items come from the order, their places from the game's table for the
 * bottle kind.
 */
#include "catalog/OrderBottleStandIn.h"

#include <algorithm>
#include <vector>

#include "frame/MainConstants.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Symbol.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(OrderBottleStandIn, {.symbol = "CatalogGlassBack1"},
                {.symbol = "CatalogGlassBack5"}, {.symbol = "CatalogGlassFront1"},
                {.symbol = "CatalogGlassFront5"}, {.symbol = "CatalogItemTree1S1"},
                {.symbol = "CatalogItemTree10S5"}, {.symbol = "CatalogItemFlower1S1"},
                {.symbol = "CatalogItemFlower40S5"}, {.symbol = "CatalogItemObj1"},
                {.symbol = "CatalogItemObj50"});

namespace {

std::shared_ptr<rt::DisplayObject> make(const std::string& symbol) {
  // An unknown symbol gives null, so the caller drops that part and still builds the rest.
  if (symbol.empty() || !rt::symbols().has(symbol)) return nullptr;
  return rt::symbols().instantiate(symbol);
}

}  // namespace

OrderBottleStandIn::OrderBottleStandIn(std::weak_ptr<Pro> pro) : pro_(std::move(pro)) {
  setMouseChildren(false);
}

std::string OrderBottleStandIn::figureSymbol(int kind, int no, int rank) {
  if (!MainConstants::isItem(kind, no)) return {};
  // Rank 0 uses stage 1 and rank 7 the top stage 5, so tree 3 at rank 7 is CatalogItemTree3S5.
  const int stage = std::clamp(rank, 1, MainConstants::PLANT_RANK_MAX);
  switch (kind) {
    case MainConstants::FRAME_PLANT_WOOD:
      return "CatalogItemTree" + std::to_string(no) + "S" + std::to_string(stage);
    case MainConstants::FRAME_PLANT_FLOWER:
      return "CatalogItemFlower" + std::to_string(no) + "S" + std::to_string(stage);
    default:
      return "CatalogItemObj" + std::to_string(no);
  }
}

void OrderBottleStandIn::_set_variable_arr(const OrderListManager& order, int kind, int rank) {
  rebuild(order, kind, rank);
  // Set by this first build alone; a reload neither checks nor changes it.
  canReload = true;
}

void OrderBottleStandIn::_terrarium_reload_avalable(const OrderListManager& order, int kind,
                                                    int rank) {
  rebuild(order, kind, rank);
}

void OrderBottleStandIn::rebuild(const OrderListManager& order, int kind, int rank) {
  kind = std::clamp(kind, 1, MainConstants::TERRARIUM_LENGTH);
  nowFrame = kind;
  removeChildren();
  if (auto back = make("CatalogGlassBack" + std::to_string(kind))) addChild(back);

  struct Figure {
    double y;
    std::shared_ptr<rt::DisplayObject> obj;
  };
  std::vector<Figure> figures;
  auto pro = pro_.lock();
  for (int slot = 1; slot <= MainConstants::TERRARIUM_SET_MAX; ++slot) {
    auto fig =
        make(figureSymbol(order.position_shuruis[slot], order.position_patterns[slot], rank));
    if (!fig) continue;
    double x = 0, y = 0;
    if (pro) {
      const auto& pos = pro->terrariumPos(kind);
      // Elements 1 and 2 of a slot's entry are x and y. A slot without a full entry keeps the
      // point 0, 0.
      if (static_cast<size_t>(slot) < pos.size() && pos[slot].size() > 2) {
        x = pos[slot][1];
        y = pos[slot][2];
      }
    }
    // A figure stands 3 below its slot point.
    fig->setX(x);
    fig->setY(y + 3);
    figures.push_back({y, fig});
  }
  // Figures with a larger y stand in front. Slots 1, 2, 3 at y 40, 10, 40 are added as 2, 1, 3:
  // the sort is stable, so equal heights keep slot order.
  std::stable_sort(figures.begin(), figures.end(),
                   [](const Figure& a, const Figure& b) { return a.y < b.y; });
  for (auto& f : figures) addChild(f.obj);
  if (auto front = make("CatalogGlassFront" + std::to_string(kind))) addChild(front);
}
