// verdalis-store: prints save data (AMF3 files, local stores, redundant game
// stores) as JSON for people inspecting it.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/store/Amf3.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "platform/store/Value.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitDamaged = 1;
constexpr int kExitUsage = 2;

void usage() {
  std::fputs(
      "usage:\n"
      "  verdalis-store dump FILE            decode one AMF3 file and print it as JSON\n"
      "  verdalis-store dump-local DIR NAME  the same for the local store NAME under the\n"
      "                                      app directory DIR\n"
      "  verdalis-store dump-store DIR NAME  the redundant store NAME: NAME_master, NAME_prim,\n"
      "                                      the local store NAME_seco and their counters\n"
      "options: --compact prints JSON on one line\n",
      stderr);
}

// One file or store read and decoded, or why not.
struct Loaded {
  bool present = false;
  bool ok = false;
  rt::Value value;
  std::string error;
  size_t trailing = 0;
};

Loaded decodeBytes(const std::vector<uint8_t>& bytes) {
  Loaded l;
  l.present = true;
  auto r = rt::amf3::decode(bytes);
  if (!r.ok) {
    l.error = "damaged AMF3 at byte " + std::to_string(r.error.offset) + ": " + r.error.message;
    return l;
  }
  l.ok = true;
  l.value = std::move(r.value);
  l.trailing = bytes.size() - r.consumed;
  return l;
}

Loaded readAmf3(const rt::AppDirectory& dir, const std::string& name) {
  if (!dir.exists(name)) {
    Loaded l;
    l.error = "missing: " + dir.pathOf(name);
    return l;
  }
  auto bytes = dir.read(name);
  if (!bytes) {
    Loaded l;
    l.present = true;
    l.error = "cannot read " + dir.pathOf(name) + ": " + bytes.message();
    return l;
  }
  return decodeBytes(bytes.value());
}

// A local store file is exactly one object and nothing after it.
Loaded readLocal(const std::string& root, const std::string& name) {
  auto status = rt::AppDirectory::validateName(rt::LocalStore::fileName(name));
  if (!status) {
    Loaded l;
    l.error = "bad store name '" + name + "': " + status.message;
    return l;
  }
  auto folder = rt::AppDirectory(root).subdirectory(rt::LocalStore::kFolder);
  Loaded l = readAmf3(*folder, rt::LocalStore::fileName(name));
  if (l.ok && !l.value.isObject()) {
    l.ok = false;
    l.error = std::string("damaged local store: holds a ") + rt::Value::kindName(l.value.kind()) +
              ", not an object";
  } else if (l.ok && l.trailing > 0) {
    l.ok = false;
    l.error = "damaged local store: " + std::to_string(l.trailing) + " bytes after the value";
  }
  return l;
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
  uint32_t n = static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
               static_cast<uint32_t>(b[2]) << 8 | b[3];
  return rt::Value(static_cast<int32_t>(n));
}

rt::Value describeCopy(const Loaded& l, bool& damaged) {
  rt::Value o = rt::Value::object();
  if (!l.ok) {
    o["status"] = l.present ? "damaged" : "missing";
    o["error"] = l.error;
    if (l.present) damaged = true;
    return o;
  }
  o["status"] = "ok";
  rt::Value counter = l.value.get("savelastIterator");
  // A copy without the counter counts as 0.
  o["savelastIterator"] = counter.isUndefined() ? rt::Value(0) : rt::Value(counter.asInt());
  if (l.trailing > 0) o["trailingBytes"] = l.trailing;
  o["data"] = l.value;
  return o;
}

// Any file, wherever it lies and however it is named.
Loaded readFile(const std::string& path) {
  Loaded l;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    l.error =
        std::string(errno == ENOENT ? "missing" : "cannot open") + ": " + std::strerror(errno);
    return l;
  }
  l.present = true;
  std::vector<uint8_t> bytes;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (bytes.size() + n > rt::AppDirectory::kDefaultMaxReadBytes) {
      std::fclose(f);
      l.error = "too large to be save data";
      return l;
    }
    bytes.insert(bytes.end(), buf, buf + n);
  }
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) {
    l.error = "read error";
    return l;
  }
  return decodeBytes(bytes);
}

int dumpFile(const std::string& path, int indent) {
  Loaded l = readFile(path);
  if (!l.ok) {
    std::fprintf(stderr, "verdalis-store: %s: %s\n", path.c_str(), l.error.c_str());
    return kExitDamaged;
  }
  if (l.trailing > 0) {
    std::fprintf(stderr, "verdalis-store: note: %zu bytes after the value were not read\n",
                 l.trailing);
  }
  std::printf("%s\n", l.value.toJson(indent).c_str());
  return kExitOk;
}

int dumpLocal(const std::string& root, const std::string& name, int indent) {
  Loaded l = readLocal(root, name);
  if (!l.ok) {
    std::fprintf(stderr, "verdalis-store: local store '%s': %s\n", name.c_str(), l.error.c_str());
    return kExitDamaged;
  }
  std::printf("%s\n", l.value.toJson(indent).c_str());
  return kExitOk;
}

int dumpStore(const std::string& root, const std::string& name, int indent) {
  rt::AppDirectory dir(root);
  bool damaged = false;
  rt::Value out = rt::Value::object();
  out["name"] = name;
  out["master"] = readMarker(dir, name + "_master", damaged);
  out["errorlog"] = readMarker(dir, name + "_errorlog", damaged);
  Loaded prim = readAmf3(dir, name + "_prim");
  Loaded seco = readLocal(root, name + "_seco");
  // An empty local store does not count as a copy.
  if (seco.ok && seco.value.keys().empty()) {
    seco.ok = false;
    seco.present = false;
    seco.error = "empty";
  }
  out["prim"] = describeCopy(prim, damaged);
  out["seco"] = describeCopy(seco, damaged);
  if (prim.ok || seco.ok) {
    int p = prim.ok ? prim.value.get("savelastIterator").asInt() : -1;
    int s = seco.ok ? seco.value.get("savelastIterator").asInt() : -1;
    // The open takes the primary only when its counter is strictly higher.
    out["newer"] = (prim.ok && (!seco.ok || p > s)) ? "prim" : "seco";
  }
  std::printf("%s\n", out.toJson(indent).c_str());
  if (damaged) {
    std::fprintf(stderr, "verdalis-store: store '%s' has damaged parts\n", name.c_str());
    return kExitDamaged;
  }
  if (!prim.ok && !seco.ok) {
    std::fprintf(stderr, "verdalis-store: store '%s': neither copy found under %s\n", name.c_str(),
                 root.c_str());
    return kExitDamaged;
  }
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  int indent = 2;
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
  if (args.size() == 2 && args[0] == "dump") return dumpFile(args[1], indent);
  if (args.size() == 3 && args[0] == "dump-local") return dumpLocal(args[1], args[2], indent);
  if (args.size() == 3 && args[0] == "dump-store") return dumpStore(args[1], args[2], indent);
  usage();
  return kExitUsage;
}
