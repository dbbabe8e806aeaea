#pragma once

// One open of the game's redundant store over hostile files and a failing storage backend,
// shared by the libFuzzer target and the test that replays the kept inputs.
//
// An input is framed as:
//   byte 0   which files exist: bit 0 the master file, bit 1 the primary copy, bit 2 the
//            platform store's file of the secondary copy, bit 3 a file of the older layout
//            named like the secondary
//   byte 1   the storage fault: 0 none, 1 one operation fails, 2 a crash after k operations,
//            3 writes find no space, 4 a read-only folder, 5 reads fail, 6 closes fail,
//            7 platform-store flushes stay pending (the kind is taken modulo 8)
//   byte 2   k, the operation the fault aims at
//   u16 BE   the length of the primary copy, then its bytes
//   u16 BE   the length of the secondary copy, then its bytes
//   the rest the master file's bytes.
// A length beyond the input takes what is left.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "platform/store/Amf3.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/FaultInjection.h"
#include "platform/store/LocalStore.h"
#include "state/MyFileObject.h"

namespace storefuzz {

struct Input {
  uint8_t files = 0;
  uint8_t fault = 0;
  uint8_t at = 0;
  std::vector<uint8_t> prim, seco, master;
};

inline Input parse(const uint8_t* data, size_t size) {
  Input in;
  size_t pos = 0;
  auto byte = [&]() -> uint8_t { return pos < size ? data[pos++] : 0; };
  auto part = [&](std::vector<uint8_t>& out) {
    size_t n = static_cast<size_t>(byte()) << 8;
    n |= byte();
    n = std::min(n, size - pos);
    out.assign(data + pos, data + pos + n);
    pos += n;
  };
  in.files = byte();
  in.fault = byte();
  in.at = byte();
  part(in.prim);
  part(in.seco);
  in.master.assign(data + pos, data + size);
  return in;
}

inline std::vector<uint8_t> frame(const Input& in) {
  std::vector<uint8_t> out = {in.files, in.fault, in.at};
  for (const auto* p : {&in.prim, &in.seco}) {
    out.push_back(static_cast<uint8_t>(p->size() >> 8));
    out.push_back(static_cast<uint8_t>(p->size()));
    out.insert(out.end(), p->begin(), p->end());
  }
  out.insert(out.end(), in.master.begin(), in.master.end());
  return out;
}

namespace detail {

inline void spit(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  std::ofstream o(p, std::ios::binary | std::ios::trunc);
  o.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline void forget() {
  MyFileObject::resetProcessState();
  rt::LocalStore::forgetAll();
  rt::AppDirectory::install(nullptr);
}

inline void configure(rt::FaultyIo& io, const Input& in) {
  switch (in.fault % 8) {
    case 1:
      io.failAt(in.at);
      break;
    case 2:
      io.crashAfter(in.at);
      break;
    case 3:
      io.failAll(rt::IoOp::Write, rt::IoErrc::NoSpace, 28);
      break;
    case 4:
      io.setReadOnly(true);
      break;
    case 5:
      io.failAll(rt::IoOp::Read, rt::IoErrc::Io, 5);
      break;
    case 6:
      io.failAll(rt::IoOp::Close, rt::IoErrc::Io, 5);
      break;
    case 7:
      io.setDeferFlushes(true);
      break;
    default:
      break;
  }
}

// The open rule's verdict on the folder as sound storage, as the store tool gives it; no store
// is left open.
struct Verdict {
  MyFileObject::Reading reading;
  MyFileObject::OpenPlan plan;
};
inline Verdict verdictOn(const std::string& dir) {
  forget();
  rt::AppDirectory::install(std::make_shared<rt::AppDirectory>(dir));
  Verdict v{MyFileObject::readStorage("mirvo"), {}};
  v.plan = MyFileObject::planOpen(v.reading);
  forget();
  return v;
}
// The copy a plan that takes one takes.
inline const MyFileObject::CopyReading& takenCopy(const Verdict& v) {
  return v.plan.step == MyFileObject::OpenStep::TakePrimary ? v.reading.prim : v.reading.seco;
}

}  // namespace detail

// Runs one input in the folder `dir` (emptied first); "" when the store behaved, else what
// went wrong.
inline std::string run(const std::string& dir, const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const Input in = parse(data, size);
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(fs::path(dir) / rt::LocalStore::kFolder, ec);
  if (in.files & 1) detail::spit(fs::path(dir) / "mirvo_master", in.master);
  if (in.files & 2) detail::spit(fs::path(dir) / "mirvo_prim", in.prim);
  if (in.files & 4) {
    detail::spit(fs::path(dir) / rt::LocalStore::kFolder / rt::LocalStore::fileName("mirvo_seco"),
                 in.seco);
  }
  if (in.files & 8) detail::spit(fs::path(dir) / "mirvo_seco", in.seco);

  rt::LogCapture quiet;
  std::string problem;
  const detail::Verdict verdict = detail::verdictOn(dir);
  const MyFileObject::OpenPlan& plan = verdict.plan;

  auto io = std::make_shared<rt::FaultyIo>();
  const bool faulty = in.fault % 8 != 0;
  detail::configure(*io, in);
  rt::AppDirectory::install(std::make_shared<rt::AppDirectory>(dir, io));
  auto so = MyFileObject::getLocal("mirvo");
  const bool took = plan.step == MyFileObject::OpenStep::TakePrimary ||
                    plan.step == MyFileObject::OpenStep::TakeSecondary;
  if (!so->data.isObject()) problem = "the record is not an object";
  // What the reader took, the writer can write back, and read again as it was.
  if (problem.empty()) {
    const std::vector<uint8_t> bytes = rt::amf3::encode(so->data);
    if (bytes.empty()) {
      problem = "the record taken at open cannot be written";
    } else if (auto again = rt::amf3::decodeWhole(bytes); !again || !(again.value == so->data)) {
      problem = "the record taken at open does not read back as it was written";
    }
  }
  if (problem.empty() && !faulty) {
    if (took) {
      const auto& copy = detail::takenCopy(verdict);
      if (so->DENY_FLG) problem = "the open refused a store whose copy the rule takes";
      const int64_t counter =
          plan.rebaseCounter ? mfo::REBASED_COUNTER : mfo::counterOf(*copy.record);
      if (mfo::counterOf(so->data) != counter) {
        problem = "the open took another copy than the rule";
      }
    } else if (plan.step == MyFileObject::OpenStep::NewRefusing && !so->DENY_FLG) {
      problem = "the open took a copy that the rule refuses";
    }
  }
  const int64_t before = so->loaded_iterator;
  const bool saved = so->flush();
  if (problem.empty() && !faulty && took && !saved) problem = "a save on sound storage failed";
  // The record as the write put it down: integers beyond 29 bits go down as doubles.
  const rt::Value written = rt::amf3::decode(rt::amf3::encode(so->data)).value;
  detail::forget();

  // Whatever happened, a later start on sound storage opens and keeps what was saved, and
  // reads back what that save wrote (the secondary copy holds it by the copy rule).
  if (problem.empty()) {
    // A save that could not re-base a counter near the top (its other copy did not land)
    // leaves that to the next open: judge that open by the counter of the copy it takes.
    const detail::Verdict later = detail::verdictOn(dir);
    const MyFileObject::OpenPlan& laterPlan = later.plan;
    rt::AppDirectory::install(std::make_shared<rt::AppDirectory>(dir));
    auto again = MyFileObject::getLocal("mirvo");
    int64_t reached = again->loaded_iterator;
    if (laterPlan.rebaseCounter) {
      const auto& copy = detail::takenCopy(later);
      if (copy.record) reached = mfo::counterOf(*copy.record);
    }
    if (!again->data.isObject()) problem = "the reopened record is not an object";
    if (problem.empty() && saved && again->DENY_FLG) {
      problem = "a save that reported success left no copy that can be read";
    } else if (problem.empty() && saved) {
      if (reached < before + 1) {
        problem = "a save that reported success was lost";
      } else if (reached == before + 1) {
        for (const std::string& key : written.keys()) {
          if (laterPlan.rebaseCounter && key == mfo::COUNTER_KEY) continue;
          if (!(mfo::copyByRule(written.get(key)) == mfo::copyByRule(again->data.get(key)))) {
            problem = "the save does not read back as it was written (key " + key + ")";
            break;
          }
        }
      }
    }
    detail::forget();
  }
  return problem;
}

}  // namespace storefuzz
