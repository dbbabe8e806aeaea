#pragma once

#include <string>

#include "platform/store/Value.h"
#include "state/RuleConstants.h"

// The video-ticket dialog's sums and its wait, as plain functions. Tickets are earned 10 a
// watched video (at most 1000 held) and buy full wetness (10), a wetness-keep step (100) or a
// free-bottle slot (its table price); after a watched video the next one waits 20 minutes.
namespace dougarules {

constexpr double WAIT_MS = RuleConstants::DOUGA_WAIT_MS;
constexpr int REWARD = RuleConstants::COUNT_GETTING_TICKET;
constexpr int MAX_TICKET = RuleConstants::MAX_TICKET;
constexpr int MIST_PRICE = RuleConstants::COUNT_GETTING_TICKET;
constexpr int KEEP_PRICE = RuleConstants::NEED_COUNT_FOR_WET_KEEP_UP;
constexpr int WET_MAX_KEEP_LV = 5;

// The last watched video's time as stored: anything but a finite positive number counts as no
// video yet (the wait is over); a time after now (a clock set back) counts as now, so the wait
// never exceeds its 20 minutes.
double lastVideoTime(const rt::Value& stored, double now);
// Whether that reading must be written back: the stored time lay after it. Written back, the
// wait a clock set back gave runs 20 minutes from its first showing, not from each opening.
bool rewritesStoredTime(const rt::Value& stored, double reading);

struct Wait {
  bool over = true;
  int min = 0;  // whole minutes left
  int sec = 0;  // whole seconds of the minute
};
Wait videoWait(double now, double lastVideo);
std::string twoDigits(int n);

int slotPrice(int freeBottleCount);
bool canUseTicket(bool mistForm, int tickets, int freeBottleCount);
bool canUseTicketForKeep(int tickets);
int afterSpend(int tickets, int price);  // never below 0
int afterReward(int tickets);            // never above 1000

// "150%" for keep step 2; steps outside 1..5 read as the nearest one.
std::string keepPercent(int step);

}  // namespace dougarules
