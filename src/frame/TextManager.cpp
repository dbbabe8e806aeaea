/*
 * Loads table texts by file name, normalises their line ends and reports when nothing is pending.
 * TextManager owns one TextLoader per name; each loader wraps a platform loader, stores the
 * cleaned text on completion and then calls back into the manager. A file that cannot be read is
 * marked absent at once, so it counts as settled without a callback.
 */
#include "frame/TextManager.h"

#include "platform/net/TextLoader.h"

namespace {
bool isEdge(char c) {
  return c == ' ' || c == '\r' || c == '\n';
}
}  // namespace

TextLoader::TextLoader(std::string name) : fileName(std::move(name)) {}

TextLoader::~TextLoader() = default;

// Works in two passes: line ends first, then the trim. For example " a\r\nb\tc\n" becomes "
// a\rb\tc\r" and then "a\rb\tc".
std::string TextLoader::normalize(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    // Skipping the LF keeps a CR LF pair from becoming two separators; a lone CR falls through to
    // the last branch unchanged.
    if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
      out.push_back('\r');
      ++i;
    } else if (c == '\n') {
      out.push_back('\r');
    } else {
      out.push_back(c);
    }
  }
  size_t b = 0;
  while (b < out.size() && isEdge(out[b])) ++b;
  size_t e = out.size();
  while (e > b && isEdge(out[e - 1])) --e;
  return out.substr(b, e - b);
}

// The listener is attached before load so that no completion can be missed.
void TextLoader::start(std::function<void()> onLoaded) {
  loader_ = std::make_unique<rt::TextLoader>();
  listener_ = loader_->addEventListener(rt::Event::COMPLETE,
                                        [this, onLoaded = std::move(onLoaded)](rt::Event&) {
                                          loadText = normalize(loader_->data);
                                          // Set before onLoaded runs, because the manager's
                                          // callback counts unsettled loaders.
                                          loadFlg = 1;
                                          listener_.reset();
                                          // Only the normalised copy is kept.
                                          loader_->data.clear();
                                          if (onLoaded) onLoaded();
                                        });
  loader_->load("textfile/" + fileName);
  // The platform loader knows at once when a file cannot be read: it then never completes.
  absentFlg = !loader_->pending() && !loader_->complete();
}

void TextManager::addFile(const std::string& fileName) {
  auto loader = std::make_unique<TextLoader>(fileName);
  // The weak token expires with the manager, so a late callback does not touch a destroyed object.
  std::weak_ptr<int> alive = alive_;
  loader->start([this, alive] {
    if (!alive.expired()) loaded();
  });
  loaders_[fileName] = std::move(loader);
}

std::string TextManager::getLoadText(const std::string& fileName) const {
  const TextLoader* l = loader(fileName);
  return l ? l->getText() : std::string();
}

// Only the texts go: loadFlg stays 1, so isLoaded still answers true while getLoadText gives "".
void TextManager::clearAllText() {
  for (auto& [name, l] : loaders_) l->clearText();
}

const TextLoader* TextManager::loader(const std::string& fileName) const {
  auto it = loaders_.find(fileName);
  return it == loaders_.end() ? nullptr : it->second.get();
}

bool TextManager::isLoaded(const std::string& fileName) const {
  const TextLoader* l = loader(fileName);
  return l && l->loadFlg == 1;
}

bool TextManager::isAbsent(const std::string& fileName) const {
  const TextLoader* l = loader(fileName);
  return l && l->isAbsent();
}

// Also true when no file was added.
bool TextManager::isComplete() const {
  return pendingCount() == 0;
}

size_t TextManager::pendingCount() const {
  size_t n = 0;
  for (const auto& [name, l] : loaders_)
    if (!l->isSettled()) ++n;
  return n;
}

// Reached only from a loader's completion, so an absent file never triggers it. It can fire again
// if files are added and loaded later.
void TextManager::loaded() {
  if (isComplete() && onComplete_) onComplete_();
}
