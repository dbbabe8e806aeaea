#pragma once

// What the table parser's rule operations need of the game-state record. The record implements
// it (or the application object adapts it) and hands it to Pro::setRecord.
class ProRecord {
 public:
  virtual ~ProRecord() = default;
  virtual int wet_keep_lv_load() = 0;
  virtual int secchi_kodama_load() = 0;
  virtual void secchi_kodama_save(int count) = 0;
  // Each appends the number unless the unlock list already holds it.
  virtual void sorting_wood_list_save(int no) = 0;
  virtual void sorting_flower_list_save(int no) = 0;
  virtual void sorting_obj_list_save(int no) = 0;
};
