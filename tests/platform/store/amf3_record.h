/*
 * Builds a nested sample value for the store tests, mixing plain members, typed lists, arrays and
 * objects within objects. It uses no clock or random source, so equal arguments give equal
 * records. The argument sets how many entries the largest list gets, and with it the encoded size;
 * 0 leaves that list empty.
 */
#pragma once

#include <string>

#include "platform/store/Value.h"

// A save record shaped like the game's main store: flags, counters, fixed int
// and real lists, lists of int lists, a growable list of pairs, slot objects.
inline rt::Value makeGameRecord(int freeBottles = 10) {
  using rt::Value;
  Value r = Value::object();
  r["savelastIterator"] = 42;
  r["used_mfo_version_no_logx"] = "1.0.5";
  r["shoji_point"] = 0.0;
  // The fraction and the size both keep this from being held as an integer.
  r["back_play_time"] = 1735200000123.5;
  r["order_lv"] = 3;
  r["order_no"] = 17;
  r["wet_lv"] = 2;
  r["is_zero_back"] = false;
  r["ticket_cnt"] = 10;
  r["lastAppData"] = nullptr;
  r["album_maisu"] = Value::doubleVector(std::vector<double>(101, 0.0), true);
  r["got_obj"] = Value::intVector(std::vector<int32_t>(51, -1), true);
  r["terrarium_buy"] = Value::intVector({0, 2, 0, 0, 0, 0}, true);
  r["sorting_flower_list"] = Value::intVector({0, 3, 7, 12, 40});
  // The leading null takes index 0, so kinds 1 to 5 sit at their own index. Each progress list
  // likewise leaves item 0 at zero.
  Value bottles = Value::array({Value::null()});
  for (int kind = 1; kind <= 5; ++kind) {
    std::vector<int32_t> progress(11, 0);
    for (int i = 1; i <= 10; ++i) progress[static_cast<size_t>(i)] = (kind * i) % 3;
    bottles.push(Value::intVector(progress, true));
  }
  r["collection_bottles"] = bottles;
  Value pairs = Value::array({Value::null()});
  // Ten entries share a first number: n = 10 gives {1, 0} and n = 11 gives {2, 1}.
  for (int n = 1; n <= 20; ++n) pairs.push(Value::array({(n + 9) / 10, n % 10}));
  r["sort_collection_bottles"] = pairs;
  Value slots = Value::objectVector("__AS3__.vec::Vector.<int>", {}, true);
  for (int i = 0; i <= 10; ++i) slots.push(Value::intVector({0, i % 4, i * 3}, true));
  r["terrariumSecchi"] = slots;
  Value fb = Value::objectVector("", {});
  for (int b = 1; b <= freeBottles; ++b) {
    Value o = Value::object();
    o["bottleKind"] = b % 5 + 1;
    o["name"] = "bottle" + std::to_string(b);
    o["title"] = "ガーデン " + std::to_string(b);
    // Dates are in milliseconds; 86400000 is one day, so the entries lie a day apart.
    o["created"] = Value::date(1.7e12 + b * 86400000.0);
    o["growth"] = Value::doubleVector({0.25 * b, 1.5, -3.0});
    Value plants = Value::array();
    for (int p = 0; p < 6; ++p) {
      Value plant = Value::object();
      plant["kind"] = p % 3 + 1;
      // Stays within 1 to 40: b = 6, p = 0 gives 42 % 40 + 1 = 3.
      plant["no"] = (b * 7 + p) % 40 + 1;
      plant["x"] = 120.5 + p;
      plant["y"] = 300.25 - p;
      plants.push(plant);
    }
    o["plants"] = plants;
    fb.push(o);
  }
  r["freeBottles"] = fb;
  Value settings = Value::object();
  settings["musicNo"] = 2;
  settings["soundNg"] = true;
  settings["nested"] = Value::object();
  // An array of mixed kinds two objects down, ending in undefined, which must stay distinct from
  // null.
  settings["nested"]["deep"] = Value::array({1, "two", 3.5, Value::undefined()});
  r["settings"] = settings;
  return r;
}
