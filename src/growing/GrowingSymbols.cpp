/*
 * Ties the symbol names of the screen's pieces to their C++ classes in the shared symbol library,
 * in one function that keeps no state of its own.
 */
#include "growing/GrowingSymbols.h"

#include "growing/AsobiPop.h"
#include "growing/CellMenu.h"
#include "growing/ClearPlantBase.h"
#include "growing/DougaPop.h"
#include "growing/Footer.h"
#include "growing/GoReviewPop.h"
#include "growing/Header.h"
#include "growing/HouchiPop.h"
#include "growing/KeepUpPop.h"
#include "growing/KirifukiAnim.h"
#include "growing/KirifukiMC.h"
#include "growing/KitPos.h"
#include "growing/KodamaMove.h"
#include "growing/ManualGSummaryPop.h"
#include "growing/NoCatalogPop.h"
#include "growing/OptionPop.h"
#include "growing/OrnamentBase.h"
#include "growing/PopRankUp.h"
#include "growing/PutDownClips.h"
#include "growing/TamaManager.h"
#include "growing/TerrariumALL.h"
#include "growing/TerrariumAnime.h"
#include "growing/TerrariumMain.h"
#include "platform/display/Symbol.h"

// Each line must take its template argument and its SYMBOL from the same class: a mixed pair would
// still compile, but art placing that symbol would get the wrong class.
void registerGrowingSymbols() {
  auto& lib = rt::symbols();
  lib.registerClass<OrnamentBase>(OrnamentBase::SYMBOL);
  lib.registerClass<ClearPlantBase>(ClearPlantBase::SYMBOL);
  lib.registerClass<KitPos>(KitPos::SYMBOL);
  // ObjSecchiEffect and PutAnimeForPlant have no header of their own name above. They come in
  // through another include, so removing one that looks unused can break these lines.
  lib.registerClass<ObjSecchiEffect>(ObjSecchiEffect::SYMBOL);
  lib.registerClass<PutAnimeForPlant>(PutAnimeForPlant::SYMBOL);
  lib.registerClass<TerrariumALL>(TerrariumALL::SYMBOL);
  lib.registerClass<TerrariumAnime>(TerrariumAnime::SYMBOL);
  lib.registerClass<TerrariumMain>(TerrariumMain::SYMBOL);
  lib.registerClass<TamaManager>(TamaManager::SYMBOL);
  lib.registerClass<KodamaMove>(KodamaMove::SYMBOL);
  // The bars, the sprayer, the label and the dialogs that screens place in their art.
  lib.registerClass<Header>(Header::SYMBOL);
  lib.registerClass<Footer>(Footer::SYMBOL);
  lib.registerClass<KirifukiMC>(KirifukiMC::SYMBOL);
  lib.registerClass<KirifukiAnim>(KirifukiAnim::SYMBOL);
  lib.registerClass<CellMenu>(CellMenu::SYMBOL);
  lib.registerClass<NoCatalogPop>(NoCatalogPop::SYMBOL);
  lib.registerClass<DougaPop>(DougaPop::SYMBOL);
  lib.registerClass<KeepUpPop>(KeepUpPop::SYMBOL);
  lib.registerClass<PopRankUp>(PopRankUp::SYMBOL);
  lib.registerClass<OptionPop>(OptionPop::SYMBOL);
  lib.registerClass<AsobiPop>(AsobiPop::SYMBOL);
  // The PopUpContext of GoReviewPop and HouchiPop is a default argument, evaluated at each
  // construction, so a dialog takes its context when it is built.
  lib.registerClass<GoReviewPop>(GoReviewPop::SYMBOL);
  lib.registerClass<HouchiPop>(HouchiPop::SYMBOL);
}
