/*
 * Ties the dress-up panel's symbol to its code class, KisekaePop.
 */
#include "freebottle/FreeBottleSymbols.h"

#include "freebottle/KisekaePop.h"
#include "platform/display/Symbol.h"

void registerFreeBottleSymbols() {
  auto& lib = rt::symbols();
  lib.registerClass<KisekaePop>(KisekaePop::SYMBOL);
}
