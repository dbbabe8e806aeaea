#include "growing/GrowingSymbols.h"

#include "growing/ClearPlantBase.h"
#include "growing/KitPos.h"
#include "growing/KodamaMove.h"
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
}
