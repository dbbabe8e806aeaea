#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/store/Value.h"
#include "state/MyFileObjectRules.h"

class MfoSaveNotice;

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
    int LESS_MEMORY_FLG = 0;        // storage unusable; never cleared in the run
    int ERROR_FLG = 0;              // some store read neither copy or failed to initialise
    int ALERT_FLG = 0;              // the whole game's reset dialog was shown; no store writes
    int RESET_DIALOG_FLG = 0;       // 0 none, 1 offer, 2 confirmation, 3 reset done
    bool OWN_RESET_DIALOG = false;  // the dialog up resets only the stores that cannot be read
    bool saveNoticeShown = false;   // a save failed and the player was told so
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

  // What a store that cannot be read costs. The main store's damage costs the whole game:
  // every store stops saving, and the reset it offers starts the game afresh. A store opened
  // for OwnRecord (a free bottle) costs only itself: it alone stops saving, and its reset
  // re-initialises only the stores that cannot be read and names them to the player by
  // `shownName`.
  enum class Damage { WholeGame, OwnRecord };

  // The open store of that name; the first call in the run (or after close) opens it, with
  // the damage and shown name given to that call.
  static std::shared_ptr<MyFileObject> getLocal(const std::string& name,
                                                Damage damage = Damage::WholeGame,
                                                std::string shownName = {});
  // Retires the store of that name; a later getLocal reads it afresh.
  static void close(const std::string& name);
  // Re-initialises every open store; false when any of them could not be.
  static bool deleteALL();

  static std::string closedWarning(const std::string& name);
  // The area of the store's log lines.
  static constexpr const char* LOG_AREA = "MyFileObject";
  // The reset dialog's holder among the application's children, and its clip in the holder.
  static constexpr const char* DIALOG_NAME = "mfoResetDialog";
  static constexpr const char* ALERT_NAME = "alert";
  // Frames of the dialog's panel: the offer, the confirmation and the failed reset of the whole
  // game (the restart notice follows a reset), then the offer, the confirmation and the notice
  // of a reset of the stores that cannot be read, whose names the panel's text shows.
  static constexpr int FRAME_OFFER = 1, FRAME_CONFIRM = 2, FRAME_FAILED = 3;
  static constexpr int FRAME_OWN_OFFER = 4, FRAME_OWN_CONFIRM = 5, FRAME_OWN_DONE = 6;

  // One copy as an open reads it.
  struct CopyReading {
    std::optional<rt::Value> record;  // when the copy was read
    int reason = mfo::READ_OK;        // else why not, when the read records a reason
    bool missing = false;             // there is no such copy
    std::string detail;               // why not, in words
  };
  // What an open finds of a store, read without changing anything on storage.
  struct Reading {
    enum class Layout { Current, First, Unusable };
    Layout layout = Layout::First;
    std::string unusableDetail;
    CopyReading prim, seco;
    mfo::OldCopy primOld, secoOld;  // the first layout's copies as old ones
    bool storageFailed = false;     // a file could not be closed or the platform store failed
  };
  // How the open goes on.
  enum class OpenStep {
    TakePrimary,
    TakeSecondary,
    NewRefusing,  // neither copy readable: new record, marker, saving off, reset dialog
    New,          // neither copy holds a record, nothing damaged: new record
    MergeOld,     // first open of this layout: an old copy merged into a new store
    Initialise,   // first open of this layout with no old copy: a new store
    Unusable,     // storage unusable: empty record, nothing written
  };
  struct OpenPlan {
    OpenStep step = OpenStep::New;
    bool rewriteOther = false;     // the taken record goes into the other copy too
    bool rebaseCounter = false;    // both copies get the taken record with a low counter
    bool writeMaster = false;      // copies of this layout whose master file is missing
    int oldCopy = mfo::COPY_NONE;  // MergeOld: which
    std::string why;               // the choice in words
  };
  // The reading (in the shared app directory and platform store) and the plan of an open of
  // `name`: the game's own rule, for the store tool as for the open itself.
  static Reading readStorage(const std::string& name);
  static OpenPlan planOpen(const Reading& reading);
  static const char* stepName(OpenStep step);
  // The own-company full-screen ad among the application's children.
  static bool isZengamen(const rt::DisplayObject& obj);

  // Writes one copy now; true when it was written. A write that fails is logged and tells the
  // player once per run that the game could not be saved.
  bool flush();
  // Writes the record into both copies with one new counter (the store tool; the game writes
  // one copy per flush). Refused as flush() is.
  bool flushBoth();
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

  MyFileObject(std::string name, Damage damage, std::string shownName);  // use getLocal
  ~MyFileObject() override;

 private:
  struct Registry;
  static Registry& registry();
  // Re-initialises the open stores for OwnRecord that could not be read, which then save
  // again; false when any of them could not be. `reset` gets their shown names.
  static bool resetUnreadable(std::vector<std::string>* reset);

  void open();
  void takeCopy(const OpenPlan& plan, Reading& reading);
  void mergeOldCopy(const OpenPlan& plan, Reading& reading);
  bool writeFreshCopies(const rt::Value& record, bool merging, bool* secondaryWritten);
  void rebaseCounter(bool primaryTaken);
  bool writeCopy(bool primary, std::string* why);
  bool writePrimary(std::string* why = nullptr);
  bool writeSecondary(std::string* why = nullptr);
  // Why flush() must not write now; empty when it may.
  std::string refusal() const;
  void saveFailed(const std::string& why);
  static void showSaveNotice();
  bool writeMarker(const std::string& file);
  void deleteErrorLog();
  void mergePlainStore();
  void loadReserveData();

  void attachLifecycle();
  void detachLifecycle();
  void showDialog();
  // Takes the dialog off the application and drops its listeners.
  void dismissDialog();
  // The dialog's panel at that frame, naming the stores concerned on the frames of a reset of
  // single stores.
  void showPanel(int frame);
  // The dialog panel's frame for a reset state: the own-record kind when that dialog is up.
  static int panelFrame(int wholeGameFrame);
  void hookInitButton();
  std::shared_ptr<rt::DisplayObject> dialogPart(const char* name) const;
  bool refuseWhenClosed() const;
  // What every write begins with: refused (and logged) while the store is closed or saving is
  // off; otherwise the write counter goes up.
  bool beginWrite();
  // After a write: false, and the player told, when the write counter could not be raised (a
  // copy whose counter could not be started again at open), since the next start may then
  // take the other copy.
  bool counted(bool written);

  std::string name_;
  bool counterAtTop_ = false;  // the last write could not raise the counter
  Damage damage_;
  std::string shownName_;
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
