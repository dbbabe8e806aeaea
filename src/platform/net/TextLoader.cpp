/*
 * Reads a text file under the data root at once, but reports it later. load() checks and resolves
 * the path, reads the file into pendingText_ and adds a main-loop poller; if a step before that
 * fails, it returns with no poller, so no event comes. The poller removes itself, publishes the
 * text in `data` and dispatches COMPLETE.
 */
#include "platform/net/TextLoader.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/device/ProcessState.h"

namespace rt {

namespace {

std::string& rootOverride() {
  static std::string s;
  return s;
}

std::optional<std::string> realPath(const std::string& p) {
  char buf[PATH_MAX];
  if (::realpath(p.c_str(), buf) == nullptr) return std::nullopt;
  return std::string(buf);
}

// The last, short read sets the fail bit, but gcount() still counts its bytes. The size is checked
// after each chunk, so the text passes the cap by one chunk at most. An empty file gives an empty
// string, which is a success.
std::optional<std::string> readWhole(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string out;
  char chunk[64 * 1024];
  while (in) {
    in.read(chunk, sizeof chunk);
    out.append(chunk, static_cast<size_t>(in.gcount()));
    if (out.size() > TextLoader::kMaxBytes) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return out;
}

}  // namespace

std::string TextLoader::root() {
  if (!rootOverride().empty()) return rootOverride();
  if (const char* e = std::getenv("VERDALIS_SOURCE_DIR"); e && *e) return e;
#ifdef VERDALIS_SOURCE_DIR
  return VERDALIS_SOURCE_DIR;
#else
  return ".";
#endif
}

void TextLoader::setRoot(std::string root) {
  rootOverride() = std::move(root);
}

bool TextLoader::isValidPath(const std::string& path) {
  if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // `<=` lets a trailing slash yield an empty last part, so "a/" is refused just as "a//b" is.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string_view part(path.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

TextLoader::~TextLoader() {
  close();
}

void TextLoader::close() {
  if (poller_ != 0) {
    mainloop::removePoller(poller_);
    poller_ = 0;
  }
  pendingText_.clear();
}

void TextLoader::load(const std::string& path) {
  close();
  path_ = path;
  complete_ = false;
  if (!isValidPath(path)) return;
  // Both sides are resolved so that links are compared by target. The added "/" keeps out
  // siblings: for root "/data/pkg", "/data/pkg2/x" does not start with "/data/pkg/".
  auto base = realPath(root());
  auto file = realPath(root() + "/" + path);
  // Even a link inside the package must not lead out of it.
  if (!base || !file || file->compare(0, base->size() + 1, *base + "/") != 0) return;
  auto text = readWhole(*file);
  if (!text) return;
  pendingText_ = std::move(*text);
  std::weak_ptr<int> alive = alive_;
  // A poller added now first runs at the next between-frames pass, even when
  // load() is called from inside one: completion is always on a later frame.
  poller_ = mainloop::addPoller([this, alive] {
    // `alive` is tested first, since poller_ is a member and gone with the loader.
    if (alive.expired() || poller_ == 0) return;
    mainloop::removePoller(poller_);
    poller_ = 0;
    // State is final before the dispatch, so the handler can read `data` or call load() again.
    data = std::move(pendingText_);
    pendingText_.clear();
    complete_ = true;
    Event e(Event::COMPLETE);
    dispatchEvent(e);  // the handler may destroy this loader: nothing after it
  });
}

namespace {
const ProcessReset kProcessReset("table folder", ResetOrder::Services,
                                 [] { TextLoader::setRoot(""); });
}  // namespace

}  // namespace rt
