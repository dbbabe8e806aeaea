// AMF3 encode + decode of a game-like save record (~20 KB), next to
// nlohmann-json dump + parse of the same content.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "../tests/platform/store/amf3_record.h"
#include "platform/store/Amf3.h"

namespace {

// About 20 KB of AMF3 with the game's shapes.
const rt::Value& record() {
  // Built on the first call and kept, so the benchmarks share one record. Each fetches it before
  // its timed loop, which keeps the building out of the results.
  static const rt::Value r = makeGameRecord(72);
  return r;
}

// Rebuilds the record as JSON by recursion through arrays, object members and object vectors. The
// result is plainer than the source: undefined and null both become null, a date becomes a bare
// number, and typed vectors are no longer told apart from arrays.
nlohmann::json toJson(const rt::Value& v) {
  using K = rt::Value::Kind;
  switch (v.kind()) {
    case K::Undefined:
    case K::Null:
      return nullptr;
    case K::Bool:
      return v.asBool();
    case K::Int:
      return v.asInt();
    case K::Double:
    case K::Date:
      // Both number kinds share this branch, so the value is asked again which it is: a date gives
      // its milliseconds, a double its number.
      return v.isDate() ? v.dateMs() : v.asNumber();
    case K::String:
      return *v.stringData();
    case K::Array: {
      nlohmann::json a = nlohmann::json::array();
      // Only the dense part of an array is carried over.
      for (const auto& e : v.arrayData()->dense) a.push_back(toJson(e));
      return a;
    }
    case K::Object: {
      nlohmann::json o = nlohmann::json::object();
      for (const auto& [k, e] : v.objectData()->members) o[k] = toJson(e);
      return o;
    }
    case K::IntVector:
      // The items are plain numbers, so the library converts the whole list at once; an object
      // vector needs toJson for each element.
      return v.intVectorData()->items;
    case K::UintVector:
      return v.uintVectorData()->items;
    case K::DoubleVector:
      return v.doubleVectorData()->items;
    case K::ObjectVector: {
      nlohmann::json a = nlohmann::json::array();
      for (const auto& e : v.objectVectorData()->items) a.push_back(toJson(e));
      return a;
    }
    case K::ByteArray:
      return v.byteArrayData()->bytes;
  }
  // Reached only by a kind with no case above.
  return nullptr;
}

void BM_Amf3EncodeDecode(benchmark::State& state) {
  const rt::Value& r = record();
  size_t size = 0;
  for (auto _ : state) {
    auto bytes = rt::amf3::encode(r);
    auto back = rt::amf3::decode(bytes);
    size = bytes.size();
    // Using the result keeps the compiler from dropping the work being timed.
    benchmark::DoNotOptimize(back.ok);
  }
  state.counters["bytes"] = static_cast<double>(size);
  // The encoded size counts once per iteration, though it is both written and read: 20,000 bytes
  // over 1,000 iterations count as 20,000,000.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_Amf3EncodeDecode);

void BM_JsonDumpParse(benchmark::State& state) {
  // Converted before the loop, so only dump and parse are timed. The byte rate here is based on
  // the JSON text's length, so compare times rather than rates with the AMF3 run.
  const nlohmann::json j = toJson(record());
  size_t size = 0;
  for (auto _ : state) {
    std::string text = j.dump();
    auto back = nlohmann::json::parse(text);
    size = text.size();
    benchmark::DoNotOptimize(back.size());
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_JsonDumpParse);

void BM_Amf3Encode(benchmark::State& state) {
  const rt::Value& r = record();
  for (auto _ : state) benchmark::DoNotOptimize(rt::amf3::encode(r).size());
}
BENCHMARK(BM_Amf3Encode);

void BM_Amf3Decode(benchmark::State& state) {
  const auto bytes = rt::amf3::encode(record());
  for (auto _ : state) benchmark::DoNotOptimize(rt::amf3::decode(bytes).ok);
}
BENCHMARK(BM_Amf3Decode);

void BM_ValueDeepCopy(benchmark::State& state) {
  const rt::Value& r = record();
  // The copy is a temporary, so the time includes destroying it as well as making it.
  for (auto _ : state) benchmark::DoNotOptimize(r.deepCopy().isObject());
}
BENCHMARK(BM_ValueDeepCopy);

}  // namespace
