#include "tray/Tray.h"

#include <cmath>
#include <limits>

#include "platform/Failure.h"
#include "platform/MsgBox.h"
#include "text/Translate.h"

namespace {

// A number as a signed 32-bit whole number: the nearest one, ties to even.
int32_t CLng(float x) {
  const double r = std::nearbyint(static_cast<double>(x));
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    throw Failure(tx(failure::OutOfRange));
  return static_cast<int32_t>(r);
}

template <typename T>
T As(const PropertyValue& value) {
  if (const T* v = std::get_if<T>(&value)) return *v;
  throw Failure(tx(failure::NotANumber));
}

}  // namespace

Tray::Tray(IControlWindow& window, IShellNotify& shell, IImageList& ImgList, IToolkit& toolkit,
           IRuntime& runtime)
    : window_(window), shell_(shell), ImgList_(ImgList), toolkit_(toolkit), runtime_(runtime) {
  // Stopped at start: an interval of 0; the control sets 15 ms to start it.
  Timer1_ = toolkit_.CreateTimer(0, true, [this] { Timer1_Timer(); });
  window_.SetEvents(this);
}

Tray::~Tray() { window_.SetEvents(nullptr); }

void Tray::ControlFailure(const std::string& label, const std::exception& e) {
  toolkit_.MsgBox(label + e.what(), box::Critical, runtime_.AppExeName());
}

// ---- Show ------------------------------------------------------------------

void Tray::Show(bool UpDateData) {
  try {
    if (UpDateData) {
      m_nid_.cbSize = NOTIFYICONDATAA_SIZE;
      m_nid_.hWnd = window_.hWnd();
      m_nid_.uID = 1;
      m_nid_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
      m_nid_.uCallbackMessage = WM_MOUSEMOVE;
      const Picture picture = window_.GetPicture();
      m_nid_.hIcon = picture ? picture->Handle() : 0;
      if (!m_TrayToolTip.empty()) SetTipText(m_nid_, " " + m_TrayToolTip + " ");
      else SetTipText(m_nid_, "");
      // The shell's answer is not examined: after an add the icon counts as shown.
      if (m_bInTray) {
        shell_.Shell_NotifyIconA(NIM_MODIFY, m_nid_.Bytes());
      } else {
        shell_.Shell_NotifyIconA(NIM_ADD, m_nid_.Bytes());
        m_bInTray = true;
      }
    } else if (m_bInTray) {
      // The record as the last Show with true filled it.
      shell_.Shell_NotifyIconA(NIM_DELETE, m_nid_.Bytes());
      m_bInTray = false;
    }
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("Tray.Show: ") + e.what(), box::OkOnly);
  }
}

// ---- Properties ------------------------------------------------------------

Picture Tray::TrayImage() const { return window_.GetPicture(); }

void Tray::SetTrayImage(const Picture& New_TrayImage) {
  try {
    if (!New_TrayImage) {
      window_.SetPicture(nullptr);
    } else if (New_TrayImage->Type() == PictureType::Icon) {
      window_.SetPicture(New_TrayImage);
    } else {
      // Bitmaps, metafiles and the rest become a 32 x 32 icon.
      ImgList_.SetImageWidth(32);
      ImgList_.SetImageHeight(32);
      ImgList_.ListImages().Add(1, "dummy", New_TrayImage);
      window_.SetPicture(ImgList_.ListImages().ExtractIcon(1));
      ImgList_.ListImages().Clear();
    }
    if (PropertyChanged) PropertyChanged("TrayImage");
  } catch (const std::exception& e) {
    ControlFailure("Tray Property Set TrayImage: ", e);
  }
}

std::string Tray::TrayToolTip() const { return m_TrayToolTip; }

void Tray::SetTrayToolTip(const std::string& New_TrayToolTip) {
  m_TrayToolTip = New_TrayToolTip;
  if (PropertyChanged) PropertyChanged("TrayToolTip");
}

int32_t Tray::EventMode() const { return m_EventMode; }

void Tray::SetEventMode(int32_t New_EventMode) {
  m_EventMode = New_EventMode;
  if (m_EventMode > 1) m_EventMode = 1;
  if (m_EventMode < 0) m_EventMode = 0;
  if (PropertyChanged) PropertyChanged("EventMode");
}

bool Tray::IsVisible() const { return m_bInTray; }

// ---- Persistence -----------------------------------------------------------

void Tray::Control_InitProperties() {
  m_TrayToolTip = kDefaultToolTip;
  m_EventMode = kDefaultEventMode;
}

void Tray::Control_ReadProperties(IPropertyBag& PropBag) {
  try {
    // Taken as stored: no conversion of the picture, no clamping of the mode.
    window_.SetPicture(As<Picture>(PropBag.ReadProperty("TrayImage", Picture{})));
    m_TrayToolTip = As<std::string>(PropBag.ReadProperty("TrayToolTip", std::string(kDefaultToolTip)));
    m_EventMode = As<int32_t>(PropBag.ReadProperty("EventMode", kDefaultEventMode));
    // The window measures in pixels: the mouse-move X carries the shell's
    // message number unscaled.
  } catch (const std::exception& e) {
    ControlFailure("Tray.ReadProperties: ", e);
  }
}

void Tray::Control_WriteProperties(IPropertyBag& PropBag) {
  PropBag.WriteProperty("TrayImage", window_.GetPicture(), Picture{});
  PropBag.WriteProperty("TrayToolTip", m_TrayToolTip, std::string(kDefaultToolTip));
  PropBag.WriteProperty("EventMode", m_EventMode, kDefaultEventMode);
}

// ---- Click decoding --------------------------------------------------------

void Tray::Control_MouseMove(int16_t /*Button*/, int16_t /*Shift*/, float X, float /*Y*/) {
  try {
    if (m_bBusy_) return;
    // The shell's callback puts the mouse message number where X goes.
    const int32_t n = CLng(X);
    int32_t button = 0;
    if (n == static_cast<int32_t>(WM_LBUTTONDOWN)) button = 1;
    else if (n == static_cast<int32_t>(WM_RBUTTONDOWN)) button = 2;
    else return;  // moves, releases, double clicks, the middle button

    m_bBusy_ = true;
    if (m_EventMode == 0) {
      if (button == 1) {
        if (LeftClick) LeftClick();
      } else {
        if (RightClick) RightClick();
      }
    } else {
      int32_t Button = button;
      if (MouseClick) MouseClick(Button);
    }
    // Every notification until the first tick after the host's handler
    // returned is dropped.
    Timer1_->SetInterval(kBusyMilliseconds);
  } catch (const std::exception& e) {
    // A failure in the host's handler must not leave the icon deaf for good:
    // the busy period still ends at the timer's tick.
    if (m_bBusy_) Timer1_->SetInterval(kBusyMilliseconds);
    ControlFailure("Tray.MouseMove: ", e);
  }
}

void Tray::Timer1_Timer() {
  Timer1_->SetInterval(0);
  m_bBusy_ = false;
}

// ---- Resize ----------------------------------------------------------------

void Tray::Control_Resize() {
  try {
    window_.SetSize(kSize, kSize);
    window_.Refresh();
  } catch (const std::exception& e) {
    ControlFailure("Tray.Resize: ", e);
  }
}
