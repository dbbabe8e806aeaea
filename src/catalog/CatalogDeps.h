#pragma once

// The pieces of other screens and the dialogs that the catalog shows.

#include "catalog/DiscardPop.h"
#include "catalog/GrowPop.h"
#include "catalog/RewardPop.h"
#include "catalog/TutorialPanelPop.h"
#include "catalog/ZukanObjPop.h"
#include "catalog/ZukanPlantPop.h"
#include "growing/AsobiPop.h"
#include "growing/Footer.h"
#include "growing/Header.h"
#include "growing/OptionPop.h"
#include "growing/OrnamentBase.h"
#include "growing/TerrariumALL.h"
#include "growing/TerrariumAnime.h"
