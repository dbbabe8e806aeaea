#include "growing/GrowingSymbols.h"

#include "growing/ClearPlantBase.h"
#include "growing/DougaPop.h"
#include "growing/Footer.h"
#include "growing/GsStandIns.h"
#include "growing/Header.h"
#include "growing/KeepUpPop.h"
#include "growing/KirifukiAnim.h"
#include "growing/KirifukiMC.h"
#include "growing/KitPos.h"
#include "growing/KodamaMove.h"
#include "growing/NoCatalogPop.h"
#include "growing/OrnamentBase.h"
#include "growing/PutDownClips.h"
#include "growing/TamaManager.h"
#include "growing/TerrariumALL.h"
#include "growing/TerrariumAnime.h"
#include "growing/TerrariumMain.h"
#include "platform/display/Symbol.h"

void registerGrowingSymbols() {
  auto& lib = rt::symbols();
  lib.registerClass<OrnamentBase>(OrnamentBase::SYMBOL);
  lib.registerClass<ClearPlantBase>(ClearPlantBase::SYMBOL);
  lib.registerClass<KitPos>(KitPos::SYMBOL);
  lib.registerClass<ObjSecchiEffect>(ObjSecchiEffect::SYMBOL);
  lib.registerClass<PutAnimeForPlant>(PutAnimeForPlant::SYMBOL);
  lib.registerClass<TerrariumALL>(TerrariumALL::SYMBOL);
  lib.registerClass<TerrariumAnime>(TerrariumAnime::SYMBOL);
  lib.registerClass<TerrariumMain>(TerrariumMain::SYMBOL);
  lib.registerClass<TamaManager>(TamaManager::SYMBOL);
  lib.registerClass<KodamaMove>(KodamaMove::SYMBOL);
  lib.registerClass<Header>(Header::SYMBOL);
  lib.registerClass<Footer>(Footer::SYMBOL);
  lib.registerClass<KirifukiMC>(KirifukiMC::SYMBOL);
  lib.registerClass<KirifukiAnim>(KirifukiAnim::SYMBOL);
  lib.registerClass<DougaPop>(DougaPop::SYMBOL);
  lib.registerClass<KeepUpPop>(KeepUpPop::SYMBOL);
  lib.registerClass<NoCatalogPop>(NoCatalogPop::SYMBOL);
  registerGrowingStandIns();
}
