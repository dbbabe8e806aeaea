#pragma once

// The pieces of other screens that the catalog shows, by the names the catalog uses. While a
// piece has not landed its stand-in (CatalogStandIns.h) takes its place; the real piece
// replaces it here.

#include "catalog/CatalogStandIns.h"

namespace catalogparts {

using TerrariumALL = catalog_standin::TerrariumALL;
using TerrariumAnime = catalog_standin::TerrariumAnime;
using OrnamentBase = catalog_standin::OrnamentBase;
using Header = catalog_standin::Header;
using Footer = catalog_standin::Footer;
using GrowPop = catalog_standin::GrowPop;
using DiscardPop = catalog_standin::DiscardPop;
using RewardPop = catalog_standin::RewardPop;
using PanelPop = catalog_standin::PanelPop;

}  // namespace catalogparts
