#pragma once
// A top-level Qt window seen as the core's IWindow: caption, outer geometry,
// window state, stays-on-top, modal show with a local event loop, and the
// activate / resize / close-query / unload events forwarded to the handlers.
#include <QEventLoop>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "adapters/qt/NativeWindow.h"
#include "platform/Controls.h"

class CaptionBar;
class QMenuBar;
class QTimer;
class OverlayMirror;
class QScreen;
class QtWindow;

// The widget behind a QtWindow; forwards its events.
class FormWidget : public QWidget {
  Q_OBJECT
 public:
  explicit FormWidget(QtWindow& owner);
  void setVisible(bool visible) override;
  void DestroyNativeWindow();
  QtWindow& Owner() const { return owner_; }

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ScheduleNativeHints();
  QtWindow& owner_;
  QObject* watchedHandle_ = nullptr;
  bool awaitingExpose_ = false;
};

class QtWindow : public virtual IWindow {
 public:
  QtWindow();
  ~QtWindow() override;

  // The widget that holds the controls; positions are relative to it.
  QWidget* Client() const { return client_; }
  QWidget* Widget() const { return form_.get(); }
  // Sets the client area's size; fixed windows cannot be resized by the user.
  void SetClientSize(int width, int height, bool fixed);
  // A background of its own, and the colour of the texts on it: a fixed
  // background keeps its text colour whatever the desktop's palette, so the
  // texts stay readable under a dark theme.
  void SetBackground(const QColor& colour, const QColor& text = Qt::black);
  // A menu bar above the client area (the client keeps its size).
  void SetMenuBar(QMenuBar* bar);
  // Takes the window out of the task bar and pager.
  void SetSkipTaskbar();
  // A window-manager hint that is applied again whenever the window is shown
  // or its flags change (the toolkit rewrites such properties then).
  void AddNativeHint(std::function<void(QWidget*)> hint);
  // The functions and buttons the window manager is asked to offer.
  void SetFunctions(const WindowFunctions& functions);
  // A window without a minimize function: a minimize or a shade from outside
  // is taken back at once, so that it never leaves the screen.
  void SetStaysReachable();
  // A window that takes the keyboard focus when it appears, and stays above
  // another program's full-screen window. Where the compositor offers
  // surfaces above every window, the window is shown on one of those;
  // elsewhere on a Wayland session it opens on the monitor the compositor
  // gives a new window (see WorkScreen()).
  void SetComesToTheFront();
  // A window that asks for the keyboard focus again whenever another
  // program's window has it, for as long as it is shown (a window manager
  // may hold it back for a while).
  void SetKeepsAskingForFocus();
  // A window the user cannot move: where the window manager moves it all
  // the same, it goes back where the program put it.
  void SetStaysInPlace();
  // The window stays in front of owner (its dialog): transient for it.
  void SetOwner(QWidget* owner);
  // Whether the window is shown on such a surface.
  bool OnOverlay() const { return overlay_ != nullptr; }
  // The monitor where the user works on a Wayland session, where no client
  // can read the pointer (Xwayland's position is stale while the pointer is
  // over other programs' windows): the one the compositor put the window
  // shown last by SetComesToTheFront on, while it is shown. The compositor
  // places a new window where the user works (GNOME, KDE: the pointer's
  // monitor; sway: the focused output). Null otherwise.
  static QScreen* WorkScreen();
  // Moves the outer frame's top-left corner to x, y, and keeps it there
  // against a window manager that places it elsewhere.
  void MoveFrame(int x, int y);
  // Brings the window shown modally last to the front, restored.
  static void BringModalToFront();
  // Raises the window shown modally last above the program's other windows.
  static void RaiseModal();
  // Brings a shown window to the front, un-minimized and active. token is
  // an activation token another start of the program handed over (""
  // without one): on Qt's Wayland platform the compositor activates a
  // window only with a token it made; without one the window asks for one
  // with its own surface.
  void ComeToFront(const std::string& token = {});
  // After a request to show the program (a tray click, another start): the
  // window shown modally last, else main, comes to the front.
  static void FrontAfterRequest(QtWindow& main, const std::string& token);

  // IControl / IWindow
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  bool Visible() const override;
  void SetVisible(bool visible) override;
  int Left() const override;
  int Top() const override;
  int Width() const override;
  int Height() const override;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  WindowState State() const override;
  void SetState(WindowState state) override;
  int ScaleWidth() const override;
  int ScaleHeight() const override;
  int SetWindowPos(int insertAfter, int x, int y, int cx, int cy, unsigned flags) override;
  void ShowModal() override;
  void Unload() override;
  void SetEvents(IFormEvents* events) override { events_ = events; }

  bool IsUnloaded() const { return unloaded_; }
  // A close asked for from outside the program, with its unload reason.
  bool RequestClose(int unloadReason) { return unloaded_ || CloseRequested(unloadReason); }
  bool IsTopmost() const;

  // While the desktop session ends, every close request carries UnloadReason::SessionEnds.
  static void SetSessionEnding(bool ending);
  static bool SessionEnding();

 protected:
  // A close request from outside the program (user or window manager).
  // Returns true when the window went away.
  virtual bool CloseRequested(int unloadReason);
  // Makes the native window now, without measuring the menu bar, and gives
  // it its hints.
  void MakeNativeWindow();

 private:
  friend class FormWidget;
  bool RunQueryUnload(int unloadReason);
  void FinishUnload();
  QMargins FrameDevice() const;
  int DeviceToClient(int devicePixels) const;
  int ClientToOuter(int clientPixels, int frameDevicePixels) const;
  // The outer frame, the caption bar of an overlay surface included.
  QRect FrameRect() const;
  void ApplyClientSize() const;
  void EnsureLayout() const;
  void EnsureNativeWindow();
  void WatchMinimizeRequests(bool shown);
  void Activated();
  void ApplyNativeHints();
  void StateChangedOutside();
  void ApplyState();
  void ShownNow();
  void StartIfPending();
  void Placed();
  void HoldPosition();
  void Recentre();
  void MovedOutside();
  void AskForFocus();
  void Restore();
  void TakeBackMinimize();
  void LookAtMinimize();
  void PlaceOnWorkScreen();
  int CaptionHeight() const;
  void ShowAgainIfSunk();
  void PayOwedActivations();
  void FillMonitorIfSizedSo();

  std::unique_ptr<FormWidget> form_;
  std::unique_ptr<OverlayMirror> overlay_;  // after form_: goes before it
  WindowFunctions functions_;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  CaptionBar* captionBar_ = nullptr;  // ours, on Qt's Wayland platform
  // Restored by the program while none of its windows was active, on Qt's
  // Wayland platform: activated when one of them is (the compositor then
  // grants it).
  bool activationOwed_ = false;
  // Minimized by the program on Qt's Wayland platform: looks left to see
  // that the compositor has not given the window the keyboard back.
  int minimizeLooks_ = 0;
  mutable bool menuMeasured_ = false;  // the menu bar's height is known and applied
  IFormEvents* events_ = nullptr;
  QEventLoop* loop_ = nullptr;
  bool unloaded_ = false;
  bool fixed_ = true;
  bool quiet_ = false;  // a state change of our own, reported by us
  WindowState state_ = WindowState::Normal;
  int clientWidth_ = 0, clientHeight_ = 0;
  std::vector<std::function<void(QWidget*)>> nativeHints_;
  bool staysReachable_ = false;
  bool comesToTheFront_ = false;
  bool keepsAskingForFocus_ = false;
  bool staysInPlace_ = false;
  QTimer* focusTimer_ = nullptr;  // asks for the focus while it is held back
  QTimer* placeTimer_ = nullptr;  // puts a moved window back once the move is over
  unsigned long fullScreenBelow_ = 0;  // the full-screen window shown above, to give back
  bool startPending_ = false;  // shown, activation step not run yet
  // On a Wayland session the compositor places the window first; a corner
  // asked for before is then kept relative to the centre of this monitor.
  bool placementPending_ = false;
  QRect placementReference_;
  std::optional<QPoint> wantedCorner_;  // the frame's corner asked for
  QPoint requestedCorner_;              // what was last asked of the toolkit
  int corrections_ = 0;
  bool placed_ = false;   // the frame has been placed
  QPoint heldCorner_;     // where: the wanted corner, or the nearest the manager allows
  QPoint placedRequest_;  // the request that put it there
  mutable bool frameGuessed_ = false;  // the last outer size handed out lacked the frame
  std::optional<QSize> guessedOuter_;  // that size, when a corner was worked out from it
};
