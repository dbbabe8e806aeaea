#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/device/Log.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "platform/store/Amf3.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/FaultInjection.h"
#include "platform/store/IoBackend.h"
#include "platform/store/LocalStore.h"
#include "state/MyFileObject.h"
#include "temp_dir.h"

namespace mfo_test {

namespace fs = std::filesystem;

// A fresh folder on a memory file system when there is one: the crash tests make thousands of
// small files.
struct ScratchDir : testutil::TempDir {
  ScratchDir() : testutil::TempDir("verdalis-mfo", true) {}
};

// Forwards to the real file system but makes fsync free. Durability is still checked: the fault
// backend on top of it records which files were synced and drops the rest at a crash.
class NoSyncIo final : public rt::IoBackend {
 public:
  rt::IoResult<int> open(const std::string& p, rt::OpenMode m) override {
    return real_->open(p, m);
  }
  rt::IoResult<size_t> read(int fd, void* b, size_t n) override { return real_->read(fd, b, n); }
  rt::IoResult<size_t> write(int fd, const void* b, size_t n) override {
    return real_->write(fd, b, n);
  }
  rt::IoStatus fsync(int) override { return {}; }
  rt::IoStatus close(int fd) override { return real_->close(fd); }
  rt::IoStatus rename(const std::string& a, const std::string& b) override {
    return real_->rename(a, b);
  }
  rt::IoStatus remove(const std::string& p) override { return real_->remove(p); }
  rt::IoStatus mkdir(const std::string& p) override { return real_->mkdir(p); }
  rt::IoResult<rt::FileInfo> stat(const std::string& p) override { return real_->stat(p); }
  rt::IoResult<uint64_t> freeSpace(const std::string& p) override { return real_->freeSpace(p); }
  rt::IoStatus truncate(const std::string& p, uint64_t n) override { return real_->truncate(p, n); }

 private:
  std::shared_ptr<rt::IoBackend> real_ = rt::posixIo();
};

using testutil::slurp;
using testutil::spit;

inline void setDate(const std::string& file, fs::file_time_type t) {
  fs::last_write_time(file, t);
}

// The reset dialog's and the save notice's artwork, loaded once into the process-wide library.
inline void loadDialogArt() {
  static const bool loaded = [] {
    bool ok = true;
    for (const char* f : {"mfo_alert_dialog.json", "mfo_save_notice.json"}) {
      auto err = rt::loadAssetFile(std::string(VERDALIS_SOURCE_DIR) + "/assets/state/" + f,
                                   rt::symbols());
      if (err) ADD_FAILURE() << err->text();
      ok = ok && !err;
    }
    return ok;
  }();
  (void)loaded;
}

// Each test is one or more runs of the app over a scratch folder. A run has its own stage and
// application object, and the process-wide state of the stores and of the platform store starts
// empty, as after a restart.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loadDialogArt();
    newRun();
  }
  void TearDown() override {
    MyFileObject::resetProcessState();
    log.reset();
    rt::LocalStore::forgetAll();
    rt::AppDirectory::install(nullptr);
  }

  void newRun(std::shared_ptr<rt::IoBackend> io = rt::posixIo()) {
    handlers.clear();
    MyFileObject::resetProcessState();
    rt::LocalStore::forgetAll();
    rt::AppDirectory::install(std::make_shared<rt::AppDirectory>(dir.path(), std::move(io)));
    stage = std::make_shared<rt::Stage>();
    app = std::make_shared<rt::Sprite>();
    app->setClassName("Main");
    stage->addChild(app);
    log.reset();
    log = std::make_unique<rt::LogCapture>();
    MyFileObject::setApplication(app, stage);
  }

  std::string file(const std::string& name) const { return dir.path() + "/" + name; }
  std::string localStoreFile(const std::string& name) const {
    return dir.path() + "/" + rt::LocalStore::kFolder + "/" + rt::LocalStore::fileName(name);
  }

  // The record held by a file of one AMF3 value (undefined when unreadable).
  rt::Value readAmf(const std::string& path) const {
    auto bytes = slurp(path);
    auto res = rt::amf3::decode(bytes);
    return res ? res.value : rt::Value();
  }
  rt::Value primary(const std::string& n) const { return readAmf(file(n + "_prim")); }
  rt::Value secondary(const std::string& n) const { return readAmf(localStoreFile(n + "_seco")); }

  void writeAmf(const std::string& path, const rt::Value& v) const {
    spit(path, rt::amf3::encode(v));
  }
  void writePrimaryCopy(const std::string& n, const rt::Value& v) const {
    writeAmf(file(n + "_prim"), v);
  }
  void writeSecondaryCopy(const std::string& n, const rt::Value& v) const {
    writeAmf(localStoreFile(n + "_seco"), v);
  }
  void writeMaster(const std::string& n) const { spit(file(n + "_master"), {0, 0, 0, 1}); }

  static rt::Value record(int counter, const std::string& mark) {
    rt::Value r = rt::Value::object();
    if (counter >= 0) r.set("savelastIterator", counter);
    r.set("mark", mark);
    return r;
  }

  // An application handler at the default priority, as the application object's own suspend,
  // resume and exit handlers listen.
  void flushOn(const char* type, const std::shared_ptr<MyFileObject>& so, std::vector<bool>* out) {
    handlers.push_back(stage->addEventListener(type, [so, out](rt::Event&) {
      const bool ok = so->flush();
      if (out) out->push_back(ok);
    }));
  }

  static void tap(const std::shared_ptr<rt::DisplayObject>& button) {
    ASSERT_TRUE(button);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    button->dispatchEvent(click);
  }
  static std::shared_ptr<rt::MovieClip> dialogOf(const MyFileObject& so) {
    auto clip = so.alertDialog();
    return clip ? std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildByName("dialog"))
                : nullptr;
  }
  static std::shared_ptr<rt::DisplayObject> restartOf(const MyFileObject& so) {
    auto clip = so.alertDialog();
    return clip ? clip->getChildByName("restart_dialog") : nullptr;
  }
  static std::shared_ptr<rt::DisplayObject> initButtonOf(const MyFileObject& so) {
    auto d = dialogOf(so);
    return d ? d->getChildByName("init_btn") : nullptr;
  }

  ScratchDir dir;
  std::shared_ptr<rt::Stage> stage;
  std::shared_ptr<rt::Sprite> app;
  // The store's warnings and errors in this run, in order.
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const auto& l : log->lines()) {
      if (l.area == MyFileObject::LOG_AREA && l.level >= rt::LogLevel::Warn) {
        out.push_back(l.message);
      }
    }
    return out;
  }
  std::unique_ptr<rt::LogCapture> log;
  std::vector<rt::ScopedListener> handlers;
};

}  // namespace mfo_test
