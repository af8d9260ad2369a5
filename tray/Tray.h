#pragma once
// The tray icon control: puts one icon with a tooltip into the shell's
// notification area and turns the shell's mouse notifications, which arrive
// at the control's own window as mouse moves, into click events for its host.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ControlWindow.h"
#include "platform/ImageList.h"
#include "platform/Picture.h"
#include "platform/PropertyBag.h"
#include "platform/Runtime.h"
#include "platform/ShellNotify.h"
#include "platform/Toolkit.h"
#include "tray/NotifyIconData.h"
#include "tray/TrayIcon.h"

// What a property browser shows for each public member.
struct TrayMemberInfo {
  const char* name;
  const char* description;
  const char* category;  // "" when none
};
inline constexpr TrayMemberInfo kTrayMembers[] = {
    {"Show", "Method -- Sets tray-image as visible or not via boolean arg.", ""},
    {"TrayImage",
     "Returns/sets a graphic to be displayed  on the system Tray. (Bitmaps and Cursors are "
     "converted to type Icon)",
     ""},
    {"TrayToolTip", "Sets/Returns text displayed when mouse over tray icon.", ""},
    {"EventMode",
     "Sets whether Mouse clicks are combined in a single MouseClick Event or are separated into "
     "RightClick / LeftClick Events.",
     "Behavior"},
    {"IsVisible", "Flags whether icon is loaded and visible in Tray -- or NOT.", ""},
};

class Tray : public ITrayIcon, private IControlWindowEvents {
 public:
  static constexpr int kSize = 36;                                  // pixels, always
  static constexpr const char* kDefaultToolTip = " Orvel anti-RSI ";
  static constexpr int32_t kDefaultEventMode = 0;
  static constexpr int kBusyMilliseconds = 15;

  // window is the control's own window; ImgList converts non-icon pictures.
  Tray(IControlWindow& window, IShellNotify& shell, IImageList& ImgList, IToolkit& toolkit,
       IRuntime& runtime);
  ~Tray() override;
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;

  // Public members.
  void Show(bool UpDateData) override;
  Picture TrayImage() const;
  void SetTrayImage(const Picture& New_TrayImage);
  std::string TrayToolTip() const override;
  void SetTrayToolTip(const std::string& New_TrayToolTip) override;
  int32_t EventMode() const;
  void SetEventMode(int32_t New_EventMode);
  bool IsVisible() const override;

  // Events, raised synchronously: each runs to completion in the host.
  std::function<void()> LeftClick;
  std::function<void()> RightClick;
  std::function<void(int32_t& Button)> MouseClick;  // 1 left, 2 right

  // Tells the host that the named stored property changed, so that the
  // host's persistence stores it again.
  std::function<void(const std::string& PropertyName)> PropertyChanged;

  // Persistence steps, run by the host.
  void Control_InitProperties();
  void Control_ReadProperties(IPropertyBag& PropBag);
  void Control_WriteProperties(IPropertyBag& PropBag);

  // Handlers of the control's own window and timer.
  void Control_MouseMove(int16_t Button, int16_t Shift, float X, float Y) override;
  void Control_Resize() override;
  void Timer1_Timer();

  // State, for the host's diagnostics and for tests.
  const NOTIFYICONDATAA& m_nid() const { return m_nid_; }
  bool m_bBusy() const { return m_bBusy_; }
  ITimer& Timer1() { return *Timer1_; }

 private:
  void ControlFailure(const std::string& label, const std::exception& e);

  IControlWindow& window_;
  IShellNotify& shell_;
  IImageList& ImgList_;
  IToolkit& toolkit_;
  IRuntime& runtime_;
  std::unique_ptr<ITimer> Timer1_;

  bool m_bBusy_ = false;
  bool m_bInTray = false;
  NOTIFYICONDATAA m_nid_{};
  int32_t m_EventMode = 0;
  std::string m_TrayToolTip;
};
