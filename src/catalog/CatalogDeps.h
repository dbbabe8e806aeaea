#pragma once

// The pieces of other screens that the catalog shows, by the names the catalog uses. While a
// piece has not landed its stand-in (CatalogStandIns.h) takes its place; the real piece
// replaces it here.

#include "catalog/CatalogStandIns.h"
#include "catalog/GrowPop.h"
#include "growing/Footer.h"
#include "growing/Header.h"
#include "growing/OrnamentBase.h"
#include "growing/TerrariumALL.h"
#include "growing/TerrariumAnime.h"

namespace catalogdeps {

using TerrariumALL = ::TerrariumALL;
using TerrariumAnime = ::TerrariumAnime;
using OrnamentBase = ::OrnamentBase;
using Header = ::Header;
using Footer = ::Footer;
using GrowPop = ::GrowPop;
using DiscardPop = catalog_standin::DiscardPop;
using RewardPop = catalog_standin::RewardPop;
using PanelPop = catalog_standin::PanelPop;

}  // namespace catalogdeps
