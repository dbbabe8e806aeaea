#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/store/Value.h"
#include "state/MyFileObjectRules.h"

namespace rt {
class AppDirectory;
class DisplayObjectContainer;
class Stage;
}  // namespace rt

// One persistent key-value record per storage name, kept in two copies: the primary in the file
// N_prim of the app-private directory, the secondary in the platform local store N_seco. Every
// flush stamps the record with a rising counter and writes one copy, chosen by the activation
// state; an open takes the copy with the higher counter. When a store cannot be opened it shows
// the reset dialog, holding it as its own child (the store object is an invisible clip).
//
// Callers read and write keys on `data` directly and call flush() at their save points.
class MyFileObject : public rt::MovieClip {
 public:
  static constexpr const char* VERSION_NO = "1.0.5";
  static constexpr const char* ALERT_SYMBOL = "MFO_ALERT_DIALOG";
  // Around the application's own lifecycle handlers, which listen at priority 0.
  static constexpr int DEACTIVATE_FIRST_PRIORITY = 999999;
  static constexpr int DEACTIVATE_LAST_PRIORITY = -999999;
  static constexpr int ACTIVATE_PRIORITY = 99;
  static constexpr int EXITING_PRIORITY = 999999;

  // Shared by every store of the run.
  struct ProcessFlags {
    int LESS_MEMORY_FLG = 0;   // storage unusable; never cleared in the run
    int ERROR_FLG = 0;         // some store read neither copy or failed to initialise
    int ALERT_FLG = 0;         // the reset dialog has been shown; every store refuses writes
    int RESET_DIALOG_FLG = 0;  // 0 none, 1 offer, 2 confirmation, 3 reset done
  };
  static ProcessFlags& flags();
  // Forgets every store, the flags and the application, as a new run would (tests). Stores
  // still held elsewhere lose their listeners and their place in the display list.
  static void resetProcessState();

  // The application object the reset dialog is shown on, and the stage whose lifecycle events
  // drive the copy choice. Stores opened before this is called get their listeners (and a
  // requested dialog) when it is.
  static void setApplication(const std::shared_ptr<rt::DisplayObjectContainer>& app,
                             const std::shared_ptr<rt::Stage>& stage);

  // The open store of that name; the first call in the run (or after close) opens it.
  static std::shared_ptr<MyFileObject> getLocal(const std::string& name);
  // Retires the store of that name; a later getLocal reads it afresh.
  static void close(const std::string& name);
  // Re-initialises every open store; false when any of them could not be.
  static bool deleteALL();

  // Where the closed-store warning goes (stderr by default); empty restores the default.
  static void setTraceOutput(std::function<void(const std::string&)> out);
  static std::string closedWarning(const std::string& name);
  // The own-company full-screen ad among the application's children.
  static bool isZengamen(const rt::DisplayObject& obj);

  // Writes one copy now; true when it was written.
  bool flush();
  // The record becomes {savelastIterator: 1} and both copies and the master file are written.
  bool initialize();
  // Shows the reset dialog (once per run, whichever store asks first).
  void viewAlertMessage();
  // Per frame while the dialog is up: keeps it on top, below a full-screen ad.
  void error_dialog_loop();
  // A tap on the dialog's button.
  void _init_btn();

  const std::string& storageName() const { return name_; }
  // The dialog clip, once made.
  std::shared_ptr<rt::MovieClip> alertDialog() const { return alertClip_; }

  // The live record; undefined after close.
  rt::Value data;
  int loaded_iterator = 0;
  int activationFlg = mfo::ACTIVE;
  int exitFlg = 0;
  int IGNORE_FLG = mfo::COPY_NONE;
  int LAST_WRITE_NO = mfo::COPY_NONE;
  int DENY_FLG = 0;
  int CLOSED_FLG = 0;
  int primErrorFlg = mfo::READ_OK;
  int secoErrorFlg = mfo::READ_OK;

  explicit MyFileObject(std::string name);  // use getLocal
  ~MyFileObject() override;

 private:
  struct Registry;
  static Registry& registry();

  void open();
  void openCurrentLayout(std::optional<rt::Value> prim, std::optional<rt::Value> seco);
  void openFirstLayout();
  bool writeFreshCopies(const rt::Value& record, bool merging, bool* secondaryWritten);
  std::optional<rt::Value> loadPrimaryData();
  std::optional<rt::Value> loadSecondaryData();
  bool writePrimary();
  bool writeSecondary();
  bool writeMarker(const std::string& file);
  void deleteErrorLog();
  void mergePlainStore();
  void loadReserveData();
  std::optional<rt::Value> readAmfFile(const std::string& file, int* reason);

  void attachLifecycle();
  void detachLifecycle();
  void showDialog();
  void hookInitButton();
  std::shared_ptr<rt::DisplayObject> dialogPart(const char* name) const;
  bool refuseWhenClosed() const;

  std::string name_;
  std::shared_ptr<rt::AppDirectory> dir_;
  std::weak_ptr<rt::DisplayObjectContainer> app_;
  std::weak_ptr<rt::DisplayObjectContainer> dialogApp_;  // kept by close: the dialog stays up
  bool lifecycleAttached_ = false;
  bool wantsLifecycle_ = false;  // false for a store opened while storage was unusable
  bool dialogPending_ = false;
  bool lastInitSecondaryOk_ = false;
  rt::ScopedListener onDeactivateFirst_, onDeactivateLast_, onActivate_, onExiting_;
  rt::ScopedListener onDialogFrame_, onInitButton_;
  std::weak_ptr<rt::DisplayObject> initButton_;
  std::shared_ptr<rt::MovieClip> alertClip_;
};
