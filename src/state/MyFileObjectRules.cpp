/*
 * Makes the store's decisions from plain arguments and prepares record values for storage. The
 * choosing functions keep no state: the flush functions form a chain in which the copy picked by
 * routeFlush is passed, with the outcome of the write, to lastWriteAfterFlush and pinAfterFlush,
 * whose results are inputs of the next flush. Records are checked by encoding and decoding them
 * again, and copied through a RuleCopier that remembers the lists it has met.
 */
#include "state/MyFileObjectRules.h"

#include <string>
#include <vector>

#include "platform/store/Amf3.h"

namespace mfo {

OpenDecision decideOpen(const CopyRead& prim, const CopyRead& seco) {
  OpenDecision d;
  if (prim.read && seco.read) {
    // Equal counters go to the else branch, so the secondary wins a tie. With 12 against 7 the
    // lead is 5 and the older copy is left alone; with 12 against 6 it is rewritten.
    if (prim.counter > seco.counter) {
      d.taken = Taken::Primary;
      d.rewriteOther = prim.counter - seco.counter > REPAIR_LEAD;
    } else {
      d.taken = Taken::Secondary;
      d.rewriteOther = seco.counter - prim.counter > REPAIR_LEAD;
    }
  } else if (prim.read) {
    d.taken = Taken::Primary;
    d.rewriteOther = true;
  } else if (seco.read) {
    d.taken = Taken::Secondary;
    d.rewriteOther = true;
  } else if (prim.reason != READ_OK && seco.reason != READ_OK) {
    // Both reads must have recorded a reason. If one copy failed without a reason, the open starts
    // a fresh record with no error marker.
    d.taken = Taken::FreshRefusing;
    d.markError = true;
  } else {
    d.taken = Taken::Fresh;
  }
  return d;
}

// A pin overrides the activation state. Once deactivated, an unpinned store writes only while
// exiting.
int routeFlush(int ignoreFlg, int activationFlg, int exitFlg) {
  if (ignoreFlg == COPY_PRIMARY) return COPY_PRIMARY;
  if (ignoreFlg == COPY_SECONDARY) return COPY_SECONDARY;
  if (activationFlg == ACTIVE) return COPY_PRIMARY;
  if (activationFlg == DEACTIVATING) return COPY_SECONDARY;
  return exitFlg != 0 ? COPY_SECONDARY : COPY_NONE;
}

int lastWriteAfterFlush(int ignoreFlg, int lastWriteNo, int attempted, bool ok) {
  if (ignoreFlg == COPY_NONE && ok && attempted != COPY_NONE) return attempted;
  return lastWriteNo;
}

// A failed write pins to the other copy even if the store was already pinned, so repeated failures
// alternate between the two.
int pinAfterFlush(int ignoreFlg, int lastWriteNo, int attempted, bool ok) {
  if (ok) return ignoreFlg;
  if (attempted == COPY_NONE) return ignoreFlg == COPY_NONE ? lastWriteNo : ignoreFlg;
  return attempted == COPY_PRIMARY ? COPY_SECONDARY : COPY_PRIMARY;
}

int chooseOldCopy(const OldCopy& prim, const OldCopy& seco) {
  const bool p = prim.isOld(), s = seco.isOld();
  if (p && s) return prim.dateMs > seco.dateMs ? COPY_PRIMARY : COPY_SECONDARY;
  if (p) return COPY_PRIMARY;
  if (s) return COPY_SECONDARY;
  return COPY_NONE;
}

int chooseReserve(const ReserveFile& first, const ReserveFile& second, bool storageUsable) {
  if (!storageUsable) return 0;
  if (first.read && second.read) return second.dateMs > first.dateMs ? 2 : 1;
  if (first.read) return 1;
  if (second.read) return 2;
  return 0;
}

int64_t counterOf(const rt::Value& record) {
  rt::Value c = record.get(COUNTER_KEY);
  if (c.isUndefined()) return 0;
  return c.asInt();
}

// A counter of exactly 1073741824 (1 << 30) is still kept; one more is rebased.
bool counterNeedsRebase(int64_t counter) {
  return counter < 0 || counter > MAX_RAISED_COUNTER;
}

bool readsBack(const rt::Value& record, const char* version, std::string* why) {
  // The members themselves, not copies: the check only reads them.
  rt::Value written = rt::Value::object();
  if (const rt::ObjectData* o = record.objectData()) {
    for (const auto& [key, v] : o->members) written.set(key, v);
  }
  written.set(COUNTER_KEY, REBASED_COUNTER);
  written.set(VERSION_KEY, version);
  const std::vector<uint8_t> bytes = rt::amf3::encode(written);
  if (bytes.empty()) {
    *why = "it cannot be written as AMF3 (nested too deep or too large)";
    return false;
  }
  const rt::amf3::DecodeResult again = rt::amf3::decodeWhole(bytes);
  if (!again) {
    *why = "written back, it would not read again: " + again.error.message;
    return false;
  }
  if (!(again.value == written)) {
    *why = "written back, it would read as another value";
    return false;
  }
  return true;
}

rt::Value RuleCopier::copy(const rt::Value& v, int depth) {
  if (v.isNullish()) return rt::Value::null();
  if (!v.isArray()) return v;
  // Keyed by the list's identity, not its content: two equal but separate lists get two copies.
  auto [it, fresh] = done_.try_emplace(v.identity());
  if (!fresh) return it->second;
  // A list nested deeper than any record holds is kept as it is.
  if (depth >= rt::amf3::kMaxDepth) return it->second = v;
  rt::Value out = rt::Value::array();
  // Before the elements: a list that holds itself (made so by code) gets a copy that does too.
  it->second = out;
  const rt::ArrayData* from = v.arrayData();
  rt::ArrayData* to = out.arrayData();
  to->dense.reserve(from->dense.size());
  for (const rt::Value& e : from->dense) to->dense.push_back(copy(e, depth + 1));
  for (const auto& [k, e] : from->assoc) to->assoc.set(k, copy(e, depth + 1));
  return out;
}

rt::Value copyByRule(const rt::Value& v) {
  return RuleCopier().copy(v);
}

void writeInData(rt::Value& target, const std::string& key, const rt::Value& v) {
  target.set(key, copyByRule(v));
}

// One copier serves the whole record, so a list held under two keys is copied once and stays
// shared. Separate writeInData calls would give each key its own copy.
void writeRecordInData(rt::Value& target, const rt::Value& source) {
  RuleCopier copier;
  if (const rt::ObjectData* o = source.objectData()) {
    for (const auto& [key, v] : o->members) target.set(key, copier.copy(v));
    return;
  }
  for (const auto& key : source.keys()) target.set(key, copier.copy(source.get(key)));
}

}  // namespace mfo
