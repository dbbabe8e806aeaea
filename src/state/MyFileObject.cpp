#include "state/MyFileObject.h"

#include <cstdint>
#include <iostream>
#include <limits>
#include <utility>
#include <vector>

#include "platform/assets/SymbolNeeds.h"
#include "platform/device/ProcessState.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "platform/store/Amf3.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"

using rt::Value;

namespace {

constexpr const char* kCounterKey = "savelastIterator";
constexpr const char* kVersionKey = "used_mfo_version_no_logx";
constexpr const char* kConvertedKey = "oldSharedObjectDataConvertedFlg";
constexpr uint64_t kMaxRecordBytes = 64ull << 20;
constexpr size_t kReadChunk = 64 * 1024;

const std::vector<uint8_t>& markerBytes() {
  static const std::vector<uint8_t> one = {0, 0, 0, 1};
  return one;
}

Value freshRecord() {
  Value r = Value::object();
  r.set(kCounterKey, 1);
  return r;
}

int clampCounter(int64_t c) {
  if (c > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (c < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int>(c);
}

}  // namespace

struct MyFileObject::Registry {
  ProcessFlags flags;
  std::map<std::string, std::shared_ptr<MyFileObject>> open;
  std::weak_ptr<rt::DisplayObjectContainer> app;
  std::weak_ptr<rt::Stage> stage;
  std::function<void(const std::string&)> trace;
};

MyFileObject::Registry& MyFileObject::registry() {
  static Registry r;
  return r;
}

MyFileObject::ProcessFlags& MyFileObject::flags() {
  return registry().flags;
}

namespace {
void traceLine(const std::function<void(const std::string&)>& out, const std::string& line) {
  if (out) {
    out(line);
  } else {
    std::cerr << line << '\n';
  }
}
}  // namespace

void MyFileObject::resetProcessState() {
  auto& r = registry();
  auto stores = std::move(r.open);
  for (auto& [name, s] : stores) {
    s->detachLifecycle();
    s->onDialogFrame_.reset();
    s->onInitButton_.reset();
    if (auto p = s->parent()) p->removeChild(*s);
  }
  r.open.clear();
  r.flags = ProcessFlags{};
  r.app.reset();
  r.stage.reset();
}

void MyFileObject::setApplication(const std::shared_ptr<rt::DisplayObjectContainer>& app,
                                  const std::shared_ptr<rt::Stage>& stage) {
  auto& r = registry();
  r.app = app;
  r.stage = stage;
  auto stores = r.open;
  for (auto& [name, s] : stores) {
    if (s->wantsLifecycle_) s->attachLifecycle();
    if (s->dialogPending_) s->showDialog();
  }
}

void MyFileObject::setTraceOutput(std::function<void(const std::string&)> out) {
  registry().trace = std::move(out);
}

std::string MyFileObject::closedWarning(const std::string& name) {
  return "★警告対象★：" + name + "：クローズ宣言をしたものへアクセスしています" + "\xE3\x80\x80" +
         "再度getLocalをするまで処理は全て無効化されます";
}

bool MyFileObject::isZengamen(const rt::DisplayObject& obj) {
  return obj.className() == "Zengamen";
}

std::shared_ptr<MyFileObject> MyFileObject::getLocal(const std::string& name) {
  auto& r = registry();
  if (auto it = r.open.find(name); it != r.open.end()) return it->second;
  auto store = std::make_shared<MyFileObject>(name);
  r.open[name] = store;
  store->open();
  return store;
}

void MyFileObject::close(const std::string& name) {
  auto& r = registry();
  auto it = r.open.find(name);
  if (it == r.open.end()) return;
  std::shared_ptr<MyFileObject> s = it->second;
  r.open.erase(it);
  s->detachLifecycle();
  s->wantsLifecycle_ = false;
  s->dialogPending_ = false;
  s->data = Value();
  s->app_.reset();
  s->CLOSED_FLG = 1;
}

bool MyFileObject::deleteALL() {
  bool all = true;
  auto stores = registry().open;
  for (auto& [name, s] : stores) {
    if (s->CLOSED_FLG) continue;
    // A secondary left unwritten would hold the old record with the higher counter and undo the
    // reset at the next start.
    const bool ok = s->initialize() && s->lastInitSecondaryOk_;
    all = all && ok;
  }
  return all;
}

MyFileObject::MyFileObject(std::string name) : name_(std::move(name)) {
  setClassName("MyFileObject");
  setVisible(false);
  stop();
  data = Value::object();
}

MyFileObject::~MyFileObject() = default;

bool MyFileObject::refuseWhenClosed() const {
  if (!CLOSED_FLG) return false;
  traceLine(registry().trace, closedWarning(name_));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Open

void MyFileObject::open() {
  auto& g = flags();
  dir_ = rt::AppDirectory::shared();
  app_ = registry().app;
  if (g.LESS_MEMORY_FLG) {
    data = Value::object();
    return;
  }
  if (!rt::AppDirectory::validateName(name_ + "_master") ||
      !rt::AppDirectory::validateName(rt::LocalStore::fileName(name_ + "_seco"))) {
    traceLine(registry().trace, "MyFileObject: unusable storage name \"" + name_ + "\"");
    data = Value::object();
    DENY_FLG = 1;
    return;
  }
  auto master = dir_->modificationDate(name_ + "_master");
  if (master.ok()) {
    auto prim = loadPrimaryData();
    auto seco = loadSecondaryData();
    openCurrentLayout(std::move(prim), std::move(seco));
  } else if (master.code() == rt::IoErrc::NotFound) {
    openFirstLayout();
  } else {
    // A folder that cannot be looked into is not a first run: initialising would write over
    // both copies.
    g.LESS_MEMORY_FLG = 1;
    data = Value::object();
  }
  if (!DENY_FLG && !g.LESS_MEMORY_FLG) {
    mergePlainStore();
    loadReserveData();
  }
  wantsLifecycle_ = true;
  attachLifecycle();
  if (g.ERROR_FLG || g.LESS_MEMORY_FLG) viewAlertMessage();
}

void MyFileObject::openCurrentLayout(std::optional<Value> prim, std::optional<Value> seco) {
  mfo::CopyRead p{prim.has_value(), prim ? mfo::counterOf(*prim) : 0, primErrorFlg};
  mfo::CopyRead s{seco.has_value(), seco ? mfo::counterOf(*seco) : 0, secoErrorFlg};
  const mfo::OpenDecision d = mfo::decideOpen(p, s);
  switch (d.taken) {
    case mfo::Taken::Primary:
      data = std::move(*prim);
      break;
    case mfo::Taken::Secondary:
      data = std::move(*seco);
      break;
    case mfo::Taken::FreshRefusing:
      data = freshRecord();
      writeMarker(name_ + "_errorlog");
      DENY_FLG = 1;
      flags().ERROR_FLG = 1;
      return;
    case mfo::Taken::Fresh:
      data = freshRecord();
      return;
  }
  loaded_iterator = clampCounter(mfo::counterOf(data));
  deleteErrorLog();
  // A copy that could not be read because of an I/O failure (not missing, not damaged) may be
  // the newer one: it is left alone rather than repaired over.
  const int otherReason = d.taken == mfo::Taken::Primary ? secoErrorFlg : primErrorFlg;
  const bool otherUnreadable = otherReason == mfo::READ_IO_ERROR || flags().LESS_MEMORY_FLG;
  if (d.rewriteOther && !otherUnreadable) {
    if (d.taken == mfo::Taken::Primary) {
      writeSecondary();
    } else {
      writePrimary();
    }
  }
}

void MyFileObject::openFirstLayout() {
  auto& g = flags();
  std::optional<Value> prim;
  mfo::OldCopy po, so;
  if (dir_->exists(name_ + "_prim")) {
    prim = loadPrimaryData();
    if (prim) {
      po.read = true;
      po.counter = mfo::counterOf(*prim);
      auto date = dir_->modificationDate(name_ + "_prim");
      po.dated = date.ok();
      po.dateMs = date.valueOr(0);
    }
  }
  // The platform store is read even without the first layout's file, for the recovery below.
  const bool legacySecondary = dir_->exists(name_ + "_seco");
  std::optional<Value> seco = loadSecondaryData();
  if (seco && legacySecondary) {
    so.read = true;
    so.counter = mfo::counterOf(*seco);
    auto date = dir_->modificationDate(name_ + "_seco");
    so.dated = date.ok();
    so.dateMs = date.valueOr(0);
  }

  // Copies stamped by a counter belong to the current layout and only its master file is
  // missing: take them as that layout's open would instead of initialising over them.
  if ((prim && mfo::counterOf(*prim) > 0) || (seco && mfo::counterOf(*seco) > 0)) {
    openCurrentLayout(std::move(prim), std::move(seco));
    if (!DENY_FLG && !g.LESS_MEMORY_FLG) writeMarker(name_ + "_master");
    return;
  }

  const int chosen = mfo::chooseOldCopy(po, so);
  if (chosen != mfo::COPY_NONE && !g.LESS_MEMORY_FLG) {
    const Value& old = chosen == mfo::COPY_PRIMARY ? *prim : *seco;
    Value record = freshRecord();
    for (const auto& key : old.keys()) mfo::writeInData(record, key, old.get(key));
    // The merged record goes straight into both copies, and the master file only after them:
    // until it exists the copies still read as old ones, so a crash in between merges again
    // instead of initialising over the only copy of the old data.
    record.set(kCounterKey, 0);
    record.set(kVersionKey, VERSION_NO);
    data = record;
    writeFreshCopies(data, true, nullptr);
    return;
  }
  if (!initialize()) {
    data = freshRecord();
    DENY_FLG = 1;
    g.ERROR_FLG = 1;
  }
}

// ---------------------------------------------------------------------------------------------
// Copies

std::optional<Value> MyFileObject::readAmfFile(const std::string& file, int* reason) {
  *reason = mfo::READ_OK;
  rt::IoBackend& io = *dir_->io();
  const std::string path = dir_->pathOf(file);
  if (!rt::AppDirectory::validateName(file)) {
    *reason = mfo::READ_OTHER_ERROR;
    return std::nullopt;
  }
  auto fd = io.open(path, rt::OpenMode::Read);
  if (!fd) {
    *reason = fd.code() == rt::IoErrc::NotFound ? mfo::READ_NOT_FOUND : mfo::READ_IO_ERROR;
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  for (;;) {
    if (bytes.size() > kMaxRecordBytes) {
      *reason = mfo::READ_OTHER_ERROR;
      break;
    }
    const size_t at = bytes.size();
    bytes.resize(at + kReadChunk);
    auto n = io.read(fd.value(), bytes.data() + at, kReadChunk);
    if (!n) {
      bytes.resize(at);
      *reason = mfo::READ_IO_ERROR;
      break;
    }
    bytes.resize(at + n.value());
    if (n.value() == 0) break;
  }
  if (!io.close(fd.value())) flags().LESS_MEMORY_FLG = 1;
  if (*reason != mfo::READ_OK) return std::nullopt;
  rt::amf3::DecodeResult res = rt::amf3::decode(bytes);
  if (!res) {
    *reason = res.error.message.rfind("truncated", 0) == 0 ? mfo::READ_END_OF_DATA
                                                           : mfo::READ_OTHER_ERROR;
    return std::nullopt;
  }
  // A record is an object; anything else would silently swallow every key written to it.
  if (!res.value.isObject()) {
    *reason = mfo::READ_OTHER_ERROR;
    return std::nullopt;
  }
  return std::move(res.value);
}

std::optional<Value> MyFileObject::loadPrimaryData() {
  int reason = mfo::READ_OK;
  auto v = readAmfFile(name_ + "_prim", &reason);
  primErrorFlg = reason;
  return v;
}

std::optional<Value> MyFileObject::loadSecondaryData() {
  secoErrorFlg = mfo::READ_OK;
  auto store = rt::LocalStore::getLocal(name_ + "_seco");
  const rt::IoStatus& err = store->openError();
  if (!err.ok() && err.code != rt::IoErrc::Damaged) {
    flags().LESS_MEMORY_FLG = 1;
    return std::nullopt;
  }
  if (store->isEmpty()) {
    secoErrorFlg = err.ok() ? mfo::READ_NOT_FOUND : mfo::READ_OTHER_ERROR;
    return std::nullopt;
  }
  return store->data().deepCopy();
}

bool MyFileObject::writePrimary() {
  data.set(kVersionKey, VERSION_NO);
  std::vector<uint8_t> bytes = rt::amf3::encode(data);
  if (bytes.empty()) return false;
  rt::IoStatus s = dir_->write(name_ + "_prim", bytes);
  if (!s) {
    // A full disk is what makes storage unusable; other failures leave the old file whole.
    if (s.code == rt::IoErrc::NoSpace) flags().LESS_MEMORY_FLG = 1;
    return false;
  }
  return true;
}

bool MyFileObject::writeSecondary() {
  auto store = rt::LocalStore::getLocal(name_ + "_seco");
  Value target = store->data();
  // The platform store must not share containers with the live record, or changes made after
  // this flush would reach it without one.
  const Value record = data.deepCopy();
  for (const auto& key : record.keys()) mfo::writeInData(target, key, record.get(key));
  return store->flush() == rt::LocalStore::FlushStatus::Written;
}

bool MyFileObject::writeMarker(const std::string& file) {
  rt::IoStatus s = dir_->write(file, markerBytes());
  if (!s && s.code == rt::IoErrc::NoSpace) flags().LESS_MEMORY_FLG = 1;
  return s.ok();
}

void MyFileObject::deleteErrorLog() {
  const std::string file = name_ + "_errorlog";
  if (dir_->exists(file)) dir_->remove(file);
}

bool MyFileObject::writeFreshCopies(const Value& record, bool merging, bool* secondaryWritten) {
  std::vector<uint8_t> bytes = rt::amf3::encode(record);
  bool primOk = false;
  if (!bytes.empty()) {
    rt::IoStatus s = dir_->write(name_ + "_prim", bytes);
    if (!s && s.code == rt::IoErrc::NoSpace) flags().LESS_MEMORY_FLG = 1;
    primOk = s.ok();
  }
  auto store = rt::LocalStore::getLocal(name_ + "_seco");
  store->clear();
  Value target = store->data();
  const Value copy = record.deepCopy();
  for (const auto& key : copy.keys()) mfo::writeInData(target, key, copy.get(key));
  const bool secOk = store->flush() == rt::LocalStore::FlushStatus::Written;
  if (secondaryWritten) *secondaryWritten = secOk;
  // The master file makes the copies current; it must not vouch for copies that were not
  // written (the primary would keep older content).
  if (!primOk || (merging && !secOk)) return false;
  if (!writeMarker(name_ + "_master")) return false;
  deleteErrorLog();
  return true;
}

bool MyFileObject::initialize() {
  if (refuseWhenClosed()) return false;
  lastInitSecondaryOk_ = false;
  if (flags().LESS_MEMORY_FLG) return false;
  data = freshRecord();
  const bool ok = writeFreshCopies(data, false, &lastInitSecondaryOk_);
  // Both copies now hold counter 1; the next flush must write a higher one, or the tie at the
  // next open would take the secondary and lose that save.
  if (ok && loaded_iterator < 1) loaded_iterator = 1;
  return ok;
}

bool MyFileObject::flush() {
  if (refuseWhenClosed()) return false;
  const auto& g = flags();
  if (g.ALERT_FLG || g.LESS_MEMORY_FLG || DENY_FLG) return false;
  if (loaded_iterator < std::numeric_limits<int32_t>::max()) ++loaded_iterator;
  data.set(kCounterKey, loaded_iterator);
  const int copy = mfo::routeFlush(IGNORE_FLG, activationFlg, exitFlg);
  bool ok = false;
  if (copy == mfo::COPY_PRIMARY) {
    ok = writePrimary();
  } else if (copy == mfo::COPY_SECONDARY) {
    ok = writeSecondary();
  }
  const int pinBefore = IGNORE_FLG;
  LAST_WRITE_NO = mfo::lastWriteAfterFlush(pinBefore, LAST_WRITE_NO, copy, ok);
  IGNORE_FLG = mfo::pinAfterFlush(pinBefore, LAST_WRITE_NO, copy, ok);
  return ok;
}

// ---------------------------------------------------------------------------------------------
// Legacy merges

void MyFileObject::mergePlainStore() {
  auto plain = rt::LocalStore::getLocal(name_);
  if (data.get(kConvertedKey).asInt() != 0) return;
  if (plain->data().get("install").asInt() != 1) return;
  const Value source = plain->data().deepCopy();
  for (const auto& key : source.keys()) mfo::writeInData(data, key, source.get(key));
  data.set(kConvertedKey, 1);
  flush();
}

void MyFileObject::loadReserveData() {
  auto& g = flags();
  struct Reserve {
    std::string file;
    mfo::ReserveFile state;
    Value value;
  };
  Reserve r[2] = {{name_ + "_reserve1", {}, {}}, {name_ + "_reserve2", {}, {}}};
  for (Reserve& f : r) {
    auto date = dir_->modificationDate(f.file);
    if (!date.ok()) continue;  // missing: failed
    f.state.dateMs = date.value();
    int reason = mfo::READ_OK;
    if (auto v = readAmfFile(f.file, &reason)) {
      f.state.read = true;
      f.value = std::move(*v);
    } else if (!g.LESS_MEMORY_FLG) {
      dir_->remove(f.file);
    }
  }
  const int pick = mfo::chooseReserve(r[0].state, r[1].state, !g.LESS_MEMORY_FLG);
  if (pick == 0) return;
  const Value& chosen = r[pick - 1].value;
  for (const auto& key : chosen.keys()) mfo::writeInData(data, key, chosen.get(key));
  // The files go only once their content is in a copy; a crash or a refused flush before that
  // merges them again at the next open.
  if (!flush() || g.LESS_MEMORY_FLG) return;
  // The file not chosen goes first: a crash between the two removals must leave the chosen
  // one, which merges again harmlessly, never the older one alone.
  for (int i = 0; i < 2; ++i)
    if (i != pick - 1 && r[i].state.read) dir_->remove(r[i].file);
  dir_->remove(r[pick - 1].file);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void MyFileObject::attachLifecycle() {
  if (lifecycleAttached_) return;
  auto stage = registry().stage.lock();
  if (!stage) return;
  std::weak_ptr<MyFileObject> w = std::static_pointer_cast<MyFileObject>(shared_from_this());
  onDeactivateFirst_ = stage->addEventListener(
      rt::Event::DEACTIVATE,
      [w](rt::Event&) {
        if (auto s = w.lock()) s->activationFlg = mfo::DEACTIVATING;
      },
      DEACTIVATE_FIRST_PRIORITY);
  onDeactivateLast_ = stage->addEventListener(
      rt::Event::DEACTIVATE,
      [w](rt::Event&) {
        if (auto s = w.lock()) s->activationFlg = mfo::DEACTIVATED;
      },
      DEACTIVATE_LAST_PRIORITY);
  onActivate_ = stage->addEventListener(
      rt::Event::ACTIVATE,
      [w](rt::Event&) {
        if (auto s = w.lock()) s->activationFlg = mfo::ACTIVE;
      },
      ACTIVATE_PRIORITY);
  onExiting_ = stage->addEventListener(
      rt::Event::EXITING,
      [w](rt::Event&) {
        if (auto s = w.lock()) s->exitFlg = 1;
      },
      EXITING_PRIORITY);
  lifecycleAttached_ = true;
}

void MyFileObject::detachLifecycle() {
  onDeactivateFirst_.reset();
  onDeactivateLast_.reset();
  onActivate_.reset();
  onExiting_.reset();
  lifecycleAttached_ = false;
}

// ---------------------------------------------------------------------------------------------
// Reset dialog

std::shared_ptr<rt::DisplayObject> MyFileObject::dialogPart(const char* name) const {
  if (!alertClip_) return nullptr;
  return alertClip_->getChildByName(name);
}

void MyFileObject::viewAlertMessage() {
  auto& g = flags();
  if (g.ALERT_FLG) return;
  if (refuseWhenClosed()) return;
  g.ALERT_FLG = 1;
  showDialog();
}

void MyFileObject::showDialog() {
  auto app = app_.lock();
  if (!app) {
    app = registry().app.lock();
    app_ = app;
  }
  if (!app) {
    // Saving has already stopped: show why as soon as there is somewhere to show it.
    dialogPending_ = true;
    return;
  }
  dialogPending_ = false;
  dialogApp_ = app;
  if (auto p = parent()) p->removeChild(*this);
  if (!alertClip_) {
    try {
      alertClip_ = rt::symbols().instantiateAs<rt::MovieClip>(ALERT_SYMBOL);
    } catch (const rt::SymbolError& e) {
      traceLine(registry().trace, std::string("MyFileObject: ") + e.what());
    }
  }
  if (alertClip_) {
    if (auto p = alertClip_->parent()) p->removeChild(*alertClip_);
    addChild(alertClip_);
  }
  // On top, not beneath the screens: every store has stopped writing and the player must see
  // why.
  app->addChild(shared_from_this());
  setVisible(true);
  setX(0);
  setY(0);
  if (auto restart = dialogPart("restart_dialog")) restart->setVisible(false);
  if (auto d = std::dynamic_pointer_cast<rt::MovieClip>(dialogPart("dialog"))) {
    d->setVisible(true);
    d->gotoAndStop(1);
  }
  hookInitButton();
  std::weak_ptr<MyFileObject> w = std::static_pointer_cast<MyFileObject>(shared_from_this());
  onDialogFrame_ = addEventListener(rt::Event::ENTER_FRAME, [w](rt::Event&) {
    if (auto s = w.lock()) s->error_dialog_loop();
  });
  flags().RESET_DIALOG_FLG = 1;
  error_dialog_loop();
}

void MyFileObject::hookInitButton() {
  auto d = std::dynamic_pointer_cast<rt::MovieClip>(dialogPart("dialog"));
  if (!d) return;
  auto button = d->getChildByName("init_btn");
  if (!button || initButton_.lock() == button) return;
  initButton_ = button;
  std::weak_ptr<MyFileObject> w = std::static_pointer_cast<MyFileObject>(shared_from_this());
  onInitButton_ = button->addEventListener(rt::MouseEvent::CLICK, [w](rt::Event&) {
    if (auto s = w.lock()) s->_init_btn();
  });
}

void MyFileObject::error_dialog_loop() {
  auto app = dialogApp_.lock();
  if (!app) return;
  auto self = shared_from_this();
  if (parent() != app) app->addChild(self);
  std::shared_ptr<rt::DisplayObject> ad;
  for (const auto& child : app->children()) {
    if (child && isZengamen(*child)) {
      ad = child;
      break;
    }
  }
  const int top = app->numChildren() - 1;
  if (ad) {
    // The full-screen ad stays above the dialog.
    if (app->getChildIndex(*this) != top - 1 || app->getChildIndex(*ad) != top) {
      app->setChildIndex(self, top);
      app->setChildIndex(ad, top);
    }
  } else if (app->getChildIndex(*this) != top) {
    app->setChildIndex(self, top);
  }
}

void MyFileObject::_init_btn() {
  auto& g = flags();
  auto d = std::dynamic_pointer_cast<rt::MovieClip>(dialogPart("dialog"));
  if (g.RESET_DIALOG_FLG == 1) {
    if (d) d->gotoAndStop(2);
    hookInitButton();
    g.RESET_DIALOG_FLG = 2;
  } else if (g.RESET_DIALOG_FLG == 2) {
    if (!deleteALL()) {
      // Nothing was reset: say so and let the button try again, instead of a restart notice
      // that would start the player into the same broken storage.
      if (d) d->gotoAndStop(3);
      hookInitButton();
      return;
    }
    if (auto restart = dialogPart("restart_dialog")) restart->setVisible(true);
    if (d) d->setVisible(false);
    onInitButton_.reset();
    initButton_.reset();
    // The per-frame check stays: the restart notice must stay above later screens too.
    g.RESET_DIALOG_FLG = 3;
  }
}

namespace {
const rt::ProcessReset kProcessReset("store files", rt::ResetOrder::Game,
                                     [] { MyFileObject::resetProcessState(); });
}  // namespace

// The reset dialog: its panel's three faces (offer, confirm, failed), its button and the
// restart notice.
RT_SYMBOL_NEEDS(MyFileObject,
                {.symbol = MyFileObject::ALERT_SYMBOL, .child = "dialog", .frames = 3},
                {.symbol = MyFileObject::ALERT_SYMBOL, .child = "dialog.init_btn"},
                {.symbol = MyFileObject::ALERT_SYMBOL, .child = "restart_dialog"});
