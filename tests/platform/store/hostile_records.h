#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small hand-made save files that once took the game down or stopped it saving, written byte by
// byte as an attacker would write them (the writer would never produce them).
namespace hostile {

inline void u29(std::vector<uint8_t>& out, uint32_t n) {
  if (n < 0x80) {
    out.push_back(static_cast<uint8_t>(n));
  } else if (n < 0x4000) {
    out.push_back(static_cast<uint8_t>((n >> 7) | 0x80));
    out.push_back(static_cast<uint8_t>(n & 0x7F));
  } else if (n < 0x200000) {
    out.push_back(static_cast<uint8_t>((n >> 14) | 0x80));
    out.push_back(static_cast<uint8_t>(((n >> 7) & 0x7F) | 0x80));
    out.push_back(static_cast<uint8_t>(n & 0x7F));
  } else {
    out.push_back(static_cast<uint8_t>(((n >> 22) & 0x7F) | 0x80));
    out.push_back(static_cast<uint8_t>(((n >> 15) & 0x7F) | 0x80));
    out.push_back(static_cast<uint8_t>(((n >> 8) & 0x7F) | 0x80));
    out.push_back(static_cast<uint8_t>(n & 0xFF));
  }
}

// A member name or string written inline.
inline void name(std::vector<uint8_t>& out, const std::string& s) {
  u29(out, static_cast<uint32_t>(s.size() << 1 | 1));
  out.insert(out.end(), s.begin(), s.end());
}

// The start of a record: an anonymous dynamic object holding savelastIterator.
inline std::vector<uint8_t> recordStart(uint32_t counter) {
  std::vector<uint8_t> out = {0x0A, 0x0B, 0x01};
  name(out, "savelastIterator");
  out.push_back(0x04);
  u29(out, counter);
  return out;
}

// A record whose member "bomb" is `levels` nested arrays, each holding the next one twice: inline,
// then by a reference. The bytes grow by 5 per level, the paths through it double.
inline std::vector<uint8_t> sharedArrays(int levels, uint32_t counter = 9999) {
  std::vector<uint8_t> out = recordStart(counter);
  name(out, "bomb");
  for (int i = 0; i < levels; ++i) out.insert(out.end(), {0x09, 0x05, 0x01});
  out.insert(out.end(), {0x09, 0x01, 0x01});  // the innermost, empty
  // The record is object 0, the outermost array 1, the innermost levels + 1.
  for (int i = levels + 1; i >= 2; --i) {
    out.push_back(0x09);
    u29(out, static_cast<uint32_t>(i) << 1);
  }
  out.push_back(0x01);
  return out;
}

// A record whose member "garden" is a list holding `refs` times one list of `repeats` copies of
// one string, every copy written inline (the writer writes all but the first as a reference):
// about 22 KB that the writer writes back as under 3 KB.
inline std::vector<uint8_t> inlineRepeats(uint32_t repeats = 1000, uint32_t refs = 300,
                                          uint32_t counter = 9999) {
  std::vector<uint8_t> out = recordStart(counter);
  name(out, "garden");
  out.push_back(0x09);
  u29(out, refs << 1 | 1);
  out.push_back(0x01);
  out.push_back(0x09);  // the shared list, object 2 (the record is 0, "garden" 1)
  u29(out, repeats << 1 | 1);
  out.push_back(0x01);
  for (uint32_t i = 0; i < repeats; ++i) {
    out.push_back(0x06);
    name(out, "petal-and-leaf-seed");
  }
  for (uint32_t i = 1; i < refs; ++i) out.insert(out.end(), {0x09, 0x04});
  out.push_back(0x01);
  return out;
}

// A record naming member "a" twice: first 200 nested arrays, then an integer, then member "b"
// nested 100 deep ending in a reference to the first "a". Re-written, the dropped arrays would
// lie 300 deep, beyond what the writer takes. `secondName` other than "a" makes it sound.
inline std::vector<uint8_t> duplicateName(uint32_t counter = 9999,
                                          const std::string& secondName = "a") {
  std::vector<uint8_t> out = recordStart(counter);
  name(out, "a");
  for (int i = 0; i < 199; ++i) out.insert(out.end(), {0x09, 0x03, 0x01});
  out.insert(out.end(), {0x09, 0x01, 0x01});
  name(out, secondName);
  out.insert(out.end(), {0x04, 0x01});
  name(out, "b");
  for (int i = 0; i < 100; ++i) out.insert(out.end(), {0x09, 0x03, 0x01});
  out.insert(out.end(), {0x09, 0x02});  // object 1: the outermost array of the first "a"
  out.push_back(0x01);
  return out;
}

}  // namespace hostile
