#pragma once

// Registers the free-bottle screens' code classes with the symbol library, so that art placing
// one of their symbols (the dress-up screen's edit panel) makes the class. The
// application calls it at start-up, before any screen is built.
void registerFreeBottleSymbols();
