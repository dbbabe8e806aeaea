// verdalis-store: shows save data (AMF3 files, local stores, the game's redundant stores) as
// JSON for people inspecting it, judges a store's copies by the game's own open rule, and
// writes one key of a store through the game's own store code.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/Amf3.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "platform/store/Value.h"
#include "platform/store/ValueJson.h"
#include "state/MyFileObject.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitDamaged = 1;
constexpr int kExitUsage = 2;

void usage() {
  // Goes to stderr, as fail() does, so stdout carries only results and can be piped.
  std::fputs(
      "usage:\n"
      "  verdalis-store dump FILE              one AMF3 file (exactly one value) as JSON\n"
      "  verdalis-store dump-local DIR NAME    the local store NAME under the app directory DIR\n"
      "  verdalis-store dump-store DIR NAME    the game's store NAME: NAME_master, NAME_errorlog,\n"
      "                                        both copies (NAME_prim and the local store\n"
      "                                        NAME_seco) with their counters, and which copy\n"
      "                                        the game's open takes and why\n"
      "  verdalis-store set DIR NAME KEY JSON  writes KEY of the store NAME into both copies\n"
      "                                        with one new counter; JSON gives the value's kind\n"
      "                                        as dump-store prints it: 5 an integer, 5.0 a\n"
      "                                        double, {\"$vector.int\":[0,1]} a vector of int...\n"
      "options: --compact prints JSON on one line\n"
      "exit status: 0 done, 1 a file or store that cannot be read as one (or a write that\n"
      "failed), 2 bad arguments\n",
      stderr);
}

// Only prints; the caller chooses the exit status.
void fail(const std::string& what) {
  std::fprintf(stderr, "verdalis-store: %s\n", what.c_str());
}

// The store calls take a name but no directory, so this must run before any of them. It changes
// process-wide state, which suits a program that runs one command and exits.
void useDirectory(const std::string& root) {
  rt::LocalStore::forgetAll();
  rt::AppDirectory::install(std::make_shared<rt::AppDirectory>(root));
}

// Any file, wherever it lies and however it is named.
bool readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  // Appends to bytes, so the caller passes an empty vector. On failure bytes may hold a partial
  // read, and only the return value says whether it can be used.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = std::string(errno == ENOENT ? "missing" : "cannot open") + ": " + std::strerror(errno);
    return false;
  }
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // Tested before the append, so the buffer never grows past the limit, whatever size the file
    // turns out to be.
    if (bytes.size() + n > rt::AppDirectory::kDefaultMaxReadBytes) {
      std::fclose(f);
      error = "too large to be save data";
      return false;
    }
    bytes.insert(bytes.end(), buf, buf + n);
  }
  // A zero from fread means either the end or an error, and ferror has to tell them apart while
  // the file is still open.
  const bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) error = "read error";
  return !failed;
}

int dumpFile(const std::string& path, int indent) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!readFile(path, bytes, error)) {
    fail(path + ": " + error);
    return kExitDamaged;
  }
  // The file has to be exactly one value. The error's byte offset is printed so that the damaged
  // spot can be found in a hex view.
  auto r = rt::amf3::decodeWhole(bytes);
  if (!r) {
    fail(path + ": not one AMF3 value: " + rt::amf3::decodeErrcName(r.error.kind) + " at byte " +
         std::to_string(r.error.offset) + ": " + r.error.message);
    return kExitDamaged;
  }
  std::printf("%s\n", r.value.toJson(indent).c_str());
  return kExitOk;
}

int dumpLocal(const std::string& root, const std::string& name, int indent) {
  // The name is checked in the form it takes on disk, before any directory is set up.
  if (auto s = rt::AppDirectory::validateName(rt::LocalStore::fileName(name)); !s) {
    fail("bad store name '" + name + "': " + s.message);
    return kExitDamaged;
  }
  useDirectory(root);
  auto folder = rt::AppDirectory::shared()->subdirectory(rt::LocalStore::kFolder);
  // A missing file is reported apart from one that fails to open, with the full path, so a wrong
  // DIR or NAME is easy to spot.
  if (!folder->exists(rt::LocalStore::fileName(name))) {
    fail("local store '" + name + "': missing: " + folder->pathOf(rt::LocalStore::fileName(name)));
    return kExitDamaged;
  }
  // Read as the game reads it.
  auto store = rt::LocalStore::getLocal(name);
  if (!store->openError().ok()) {
    fail("local store '" + name + "': " + store->openError().message);
    return kExitDamaged;
  }
  std::printf("%s\n", store->data().toJson(indent).c_str());
  return kExitOk;
}

// The marker files hold one big-endian int32.
rt::Value readMarker(const rt::AppDirectory& dir, const std::string& name, bool& damaged) {
  if (!dir.exists(name)) return rt::Value(nullptr);
  auto bytes = dir.read(name);
  if (!bytes) {
    damaged = true;
    return rt::Value("unreadable: " + bytes.message());
  }
  const auto& b = bytes.value();
  if (b.size() != 4) {
    damaged = true;
    return rt::Value("damaged: " + std::to_string(b.size()) + " bytes, 4 expected");
  }
  // Each byte is widened to unsigned before shifting, since a top byte of 0x80 or more shifted as
  // an int would reach the sign bit. Bytes 00 00 01 02 give 258, and FF FF FF FF gives -1 after
  // the cast.
  uint32_t n = static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
               static_cast<uint32_t>(b[2]) << 8 | b[3];
  return rt::Value(static_cast<int32_t>(n));
}

// Turns one copy into its JSON entry. Like readMarker() it only ever raises damaged, and a missing
// copy doesn't raise it.
rt::Value describeCopy(const MyFileObject::CopyReading& c, bool& damaged) {
  rt::Value o = rt::Value::object();
  if (!c.record) {
    if (c.missing) {
      o["status"] = "missing";
    } else {
      // There is no record at this point, so even READ_OK means that no usable data came back, and
      // it is reported as unreadable.
      o["status"] =
          c.reason == mfo::READ_IO_ERROR || c.reason == mfo::READ_OK ? "unreadable" : "damaged";
      damaged = true;
    }
    o["error"] = c.detail;
    return o;
  }
  o["status"] = "ok";
  o[mfo::COUNTER_KEY] = rt::Value(mfo::counterOf(*c.record));
  o["data"] = *c.record;
  return o;
}

int dumpStore(const std::string& root, const std::string& name, int indent) {
  useDirectory(root);
  auto dir = rt::AppDirectory::shared();
  bool damaged = false;
  rt::Value out = rt::Value::object();
  out["name"] = name;
  out["master"] = readMarker(*dir, name + "_master", damaged);
  out["errorlog"] = readMarker(*dir, name + "_errorlog", damaged);
  // One reading feeds both the plan and the printed copies, so the verdict always belongs to the
  // data shown beside it.
  const MyFileObject::Reading reading = MyFileObject::readStorage(name);
  const MyFileObject::OpenPlan plan = MyFileObject::planOpen(reading);
  out["prim"] = describeCopy(reading.prim, damaged);
  out["seco"] = describeCopy(reading.seco, damaged);
  rt::Value open = rt::Value::object();
  open["takes"] = MyFileObject::stepName(plan.step);
  open["why"] = plan.why;
  // Only these two steps name a copy. For the others "newer" is left out of the output.
  const bool takesCopy = plan.step == MyFileObject::OpenStep::TakePrimary ||
                         plan.step == MyFileObject::OpenStep::TakeSecondary;
  if (plan.rewriteOther) {
    // The copy rewritten is the one not taken: taking prim rewrites seco, and taking seco rewrites
    // prim.
    open["rewrites"] = plan.step == MyFileObject::OpenStep::TakePrimary ? "seco" : "prim";
  }
  out["open"] = open;
  if (takesCopy) {
    out["newer"] = plan.step == MyFileObject::OpenStep::TakePrimary ? "prim" : "seco";
  }
  std::printf("%s\n", out.toJson(indent).c_str());
  // Checked after the JSON is printed, so a damaged store can still be inspected. Damage in any
  // part gives this status even when the plan still takes a good copy.
  if (damaged) {
    fail("store '" + name + "' has damaged parts");
    return kExitDamaged;
  }
  // MergeOld takes neither copy but still counts as success.
  if (!takesCopy && plan.step != MyFileObject::OpenStep::MergeOld) {
    fail("store '" + name + "' under " + root + ": the game takes neither copy: " + plan.why);
    return kExitDamaged;
  }
  return kExitOk;
}

// Checks run from cheapest to most involved: bad arguments return kExitUsage before the store is
// touched, and trouble with the store itself returns kExitDamaged.
int setKey(const std::string& root, const std::string& name, const std::string& key,
           const std::string& text) {
  // An empty key and the two keys the store maintains are refused, so a manual edit can't upset
  // the counter by which the copies are compared.
  if (key.empty() || key == mfo::COUNTER_KEY || key == mfo::VERSION_KEY) {
    fail("'" + key + "' cannot be set: the store keeps it itself");
    return kExitUsage;
  }
  std::string error;
  // The JSON also decides the stored kind: 5 becomes an integer and 5.0 a double, so the text has
  // to match the kind the game expects.
  auto value = rt::valueFromJson(text, &error);
  if (!value) {
    fail("the value of " + key + ": " + error);
    return kExitUsage;
  }
  useDirectory(root);
  // Nothing is written to a store the game itself would refuse to open.
  const MyFileObject::OpenPlan plan = MyFileObject::planOpen(MyFileObject::readStorage(name));
  // Other steps may go on, including those where the game would take neither copy but can still
  // open the store.
  if (plan.step == MyFileObject::OpenStep::NewRefusing ||
      plan.step == MyFileObject::OpenStep::Unusable) {
    fail("store '" + name + "' under " + root + " is not written: " + plan.why);
    return kExitDamaged;
  }
  auto so = MyFileObject::getLocal(name);
  const auto& g = MyFileObject::flags();
  // These flags are looked at after getLocal(), because the open can still fail although the plan
  // allowed it. Two of them are shared by all stores rather than held by this one.
  if (so->DENY_FLG || g.LESS_MEMORY_FLG || g.ALERT_FLG) {
    fail("store '" + name + "' under " + root + " could not be opened for writing");
    return kExitDamaged;
  }
  so->data.set(key, *value);
  // Success is reported only if this returns true, since the message below promises that both
  // copies hold the same counter.
  if (!so->flushBoth()) {
    fail("store '" + name + "': the write failed");
    return kExitDamaged;
  }
  // The value is printed back on one line whatever --compact says, with its kind, so a 5 typed
  // where 5.0 was meant shows up at once.
  std::printf("%s: %s = %s (%s); both copies hold counter %d\n", name.c_str(), key.c_str(),
              value->toJson(-1).c_str(), rt::Value::kindName(value->kind()), so->loaded_iterator);
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  int indent = 2;
  // Options are taken out wherever they stand, so the argument counts below see only the command
  // and its operands. Only exact matches count as options, so a JSON value such as -5 passes
  // through.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--compact") == 0) {
      indent = -1;
    } else if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      usage();
      return kExitOk;
    } else {
      args.emplace_back(argv[i]);
    }
  }
  // The size is tested before args[0] is read, which also covers an empty command line. A wrong
  // count or an unknown command falls through to the usage text and status 2.
  if (args.size() == 2 && args[0] == "dump") return dumpFile(args[1], indent);
  if (args.size() == 3 && args[0] == "dump-local") return dumpLocal(args[1], args[2], indent);
  if (args.size() == 3 && args[0] == "dump-store") return dumpStore(args[1], args[2], indent);
  if (args.size() == 5 && args[0] == "set") return setKey(args[1], args[2], args[3], args[4]);
  usage();
  return kExitUsage;
}
