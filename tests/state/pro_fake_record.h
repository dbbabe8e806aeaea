/*
 * Keeps the record's values in plain memory, so a test can set and read the fields directly while
 * Pro reaches them through the virtual load and save calls.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "state/ProRecord.h"

// A game-state record reduced to what the parser's rule operations touch.
class FakeProRecord : public ProRecord {
 public:
  int wet_keep_lv_load() override { return wetKeepLv; }
  int secchi_kodama_load() override { return kodama; }
  void secchi_kodama_save(int count) override {
    kodama = count;
    ++kodamaSaves;
  }
  void sorting_wood_list_save(int no) override { addOnce(woods, no); }
  void sorting_flower_list_save(int no) override { addOnce(flowers, no); }
  void sorting_obj_list_save(int no) override { addOnce(objs, no); }

  int wetKeepLv = 1;
  int kodama = 0;
  // Tells a skipped save from one that stores the same count again.
  int kodamaSaves = 0;
  std::vector<int> woods{0}, flowers{0}, objs{0};

 private:
  static void addOnce(std::vector<int>& list, int no) {
    // The search skips the placeholder at index 0, so a list must never be empty here.
    if (std::find(list.begin() + 1, list.end(), no) == list.end()) list.push_back(no);
  }
};
