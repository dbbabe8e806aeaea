#pragma once

// Registers the growing screen's code classes with the symbol library, so that art placing
// one of their symbols (a catalog page's _terrarium, a rank-up bottle's _ornament<i>, ...)
// makes the class. Registering again replaces the same factories. The application calls it at
// start-up, before any screen is built.
void registerGrowingSymbols();
