#include "freebottle/FreeBottleSymbols.h"

#include "freebottle/KisekaeCellMenu.h"
#include "freebottle/KisekaePop.h"
#include "platform/display/Symbol.h"

void registerFreeBottleSymbols() {
  auto& lib = rt::symbols();
  lib.registerClass<KisekaePop>(KisekaePop::SYMBOL);
  lib.registerClass<KisekaeCellMenu>(KisekaeCellMenu::SYMBOL);
}
