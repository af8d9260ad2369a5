#pragma once
// Whether an XEmbed tray manager runs on the X screen: the owner of the
// selection _NET_SYSTEM_TRAY_S<screen>. Watched on Qt's own X connection with
// XFixes selection events (owner set, owner window destroyed, owner client
// gone), so nothing runs while the tray stays as it is.
#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

struct xcb_connection_t;

class XEmbedTrayWatch : public QAbstractNativeEventFilter {
 public:
  XEmbedTrayWatch();
  ~XEmbedTrayWatch() override;
  XEmbedTrayWatch(const XEmbedTrayWatch&) = delete;
  XEmbedTrayWatch& operator=(const XEmbedTrayWatch&) = delete;

  // False off X11, or on a server without XFixes: then the caller has to
  // look for a tray by itself.
  bool Watching() const { return connection_ != nullptr; }
  bool Present() const { return owner_ != 0; }
  // Called when the tray manager comes or goes.
  std::function<void(bool present)> onChanged;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  xcb_connection_t* connection_ = nullptr;
  uint32_t selection_ = 0;  // the atom _NET_SYSTEM_TRAY_S<screen>
  uint32_t owner_ = 0;      // the manager's window, 0 for none
  uint8_t notifyEvent_ = 0;  // XFixes' SelectionNotify event code
};
