/*
 * Shows overlay windows through the compositor's layer shell and passes pointer and keyboard
 * events back to each window's IOverlayInput. LayerShell holds the connection, the bound globals,
 * the outputs and the seat; a LayerSurface holds one wl_surface with its buffers and registers
 * itself with the shell, so that seat events can be matched to it. A picture goes from Draw into a
 * shared-memory buffer, waits in pending_ until the compositor has configured the surface, and is
 * attached by ShowPending. Callbacks run while Connect or Dispatch handles events. Surfaces hold a
 * reference to their shell and must be destroyed before it.
 */
#include "adapters/wayland/LayerShell.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <wayland-client.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon.h>

#include "layer-shell-client.h"
#include "xdg-output-client.h"

namespace {

class LayerShell;

// One shared-memory picture the compositor may be reading.
struct Buffer {
  wl_buffer* buffer = nullptr;
  void* data = nullptr;
  size_t size = 0;
  int width = 0, height = 0;
  int scale = 1;
  // Set when the buffer is attached, cleared by the compositor's release event. While it is set
  // the memory must not be written, as the compositor may be reading it.
  bool busy = false;

  // Each member is checked because FreeBuffer can give up halfway, before there is a mapping or a
  // wl_buffer.
  ~Buffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (data) munmap(data, size);
  }
  static void Release(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }
  static constexpr wl_buffer_listener kListener = {Release};
};

// One output and what it told of itself. Its address is the data pointer of its listeners, so it
// lives behind a unique_ptr: the vector may move its elements, but the Output must stay where it
// is.
struct Output {
  uint32_t global = 0;
  wl_output* output = nullptr;
  zxdg_output_v1* xdg = nullptr;
  OverlayOutput info;

  ~Output() {
    if (xdg) zxdg_output_v1_destroy(xdg);
    if (output) wl_output_release(output);
  }
};

class LayerSurface : public IOverlaySurface {
 public:
  LayerSurface(LayerShell& shell, const OverlayPlacement& placement, IOverlayInput& input);
  ~LayerSurface() override;
  void Place(const OverlayPlacement& placement) override;
  void Draw(const uint32_t* pixels, int width, int height, int stride, int scale) override;

  wl_surface* Surface() const { return surface_; }
  IOverlayInput& Input() { return input_; }

 private:
  void Make();
  void Unmake();
  void Configure(uint32_t serial);
  void ShowPending();
  Buffer* FreeBuffer(int width, int height);
  static void OnConfigure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t, uint32_t);
  static void OnClosed(void* data, zwlr_layer_surface_v1*);
  static void OnFrame(void* data, wl_callback* callback, uint32_t);
  static constexpr zwlr_layer_surface_v1_listener kListener = {OnConfigure, OnClosed};
  static constexpr wl_callback_listener kFrameListener = {OnFrame};

  LayerShell& shell_;
  IOverlayInput& input_;
  OverlayPlacement placement_;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  // Set from the first attach until the compositor's frame event. Unmake destroys it, so that
  // OnFrame does not come for a surface that is gone.
  wl_callback* firstFrame_ = nullptr;
  // Set by the first configure. Attaching a buffer to a layer surface before that is a protocol
  // error that ends the connection.
  bool configured_ = false;
  // True once a picture was attached to the present wl_surface; a surface made anew starts at
  // false.
  bool mapped_ = false;
  Buffer* pending_ = nullptr;  // drawn, not attached yet
  std::vector<std::unique_ptr<Buffer>> buffers_;
};

// The connection and what is bound on it. Connect must have succeeded before the other methods are
// used; after that the caller watches Fd and calls Dispatch when it can be read.
class LayerShell : public IOverlayShell {
 public:
  ~LayerShell() override;
  bool Connect();

  int Fd() const override { return wl_display_get_fd(display_); }
  bool Dispatch() override;
  std::vector<OverlayOutput> Outputs() const override;
  std::unique_ptr<IOverlaySurface> CreateSurface(const OverlayPlacement& placement,
                                                 IOverlayInput& input) override;

  wl_compositor* Compositor() const { return compositor_; }
  wl_shm* Shm() const { return shm_; }
  zwlr_layer_shell_v1* Layers() const { return layers_; }
  wl_output* OutputNamed(const std::string& name) const;
  void Flush() { wl_display_flush(display_); }
  void Add(LayerSurface* s) { surfaces_.push_back(s); }
  void Remove(LayerSurface* s);

 private:
  LayerSurface* SurfaceOf(wl_surface* surface) const;
  void SetCursor(uint32_t serial);
  void Capabilities(uint32_t caps);
  void KeymapFrom(int fd, uint32_t size);
  unsigned Modifiers() const;

  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version);
  static void GlobalRemove(void* data, wl_registry*, uint32_t name);
  static constexpr wl_registry_listener kRegistryListener = {Global, GlobalRemove};

  void AddOutput(uint32_t global, uint32_t version);
  void WatchOutput(Output& o);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_layer_shell_v1* layers_ = nullptr;
  zxdg_output_manager_v1* xdgOutputs_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
  // Not owned: a LayerSurface adds itself in its constructor and removes itself in its destructor.
  std::vector<LayerSurface*> surfaces_;

  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  // The surface that pointer events go to, null when the pointer is over none of ours. Remove
  // clears it when that surface is destroyed.
  LayerSurface* pointerFocus_ = nullptr;
  LayerSurface* keyboardFocus_ = nullptr;
  wl_cursor_theme* cursorTheme_ = nullptr;
  wl_surface* cursorSurface_ = nullptr;
  xkb_context* xkb_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* xkbState_ = nullptr;

  // The seat's listeners need the shell; they are built in the .cpp below.
  friend struct SeatEvents;
};

// ---- the seat: pointer and keyboard ----------------------------------------

struct SeatEvents {
  static void Capabilities(void* data, wl_seat*, uint32_t caps) {
    static_cast<LayerShell*>(data)->Capabilities(caps);
  }
  static void Name(void*, wl_seat*, const char*) {}
  static constexpr wl_seat_listener kSeat = {Capabilities, Name};

  static void Enter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                    wl_fixed_t y) {
    auto* self = static_cast<LayerShell*>(data);
    // Null when the surface is not in the list, as for one destroyed while the event was on its
    // way.
    self->pointerFocus_ = self->SurfaceOf(surface);
    // The compositor leaves the pointer's image undefined on entering a surface, and setting it
    // takes the serial of this event, so it is set at each entry.
    self->SetCursor(serial);
    // The entry carries a position of its own, and no Motion follows until the pointer moves
    // again, so it is passed on as a move.
    if (self->pointerFocus_)
      self->pointerFocus_->Input().PointerMoved(wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
  static void Leave(void* data, wl_pointer*, uint32_t, wl_surface*) {
    auto* self = static_cast<LayerShell*>(data);
    // Told before the focus is cleared, while it is still known whom to tell.
    if (self->pointerFocus_) self->pointerFocus_->Input().PointerLeft();
    self->pointerFocus_ = nullptr;
  }
  static void Motion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto* self = static_cast<LayerShell*>(data);
    if (self->pointerFocus_)
      self->pointerFocus_->Input().PointerMoved(wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
  static void Button(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button,
                     uint32_t state) {
    auto* self = static_cast<LayerShell*>(data);
    if (!self->pointerFocus_) return;
    // Buttons other than the three below leave this at 0 and are not passed on.
    int which = 0;
    if (button == BTN_LEFT) which = IOverlayInput::Left;
    else if (button == BTN_RIGHT) which = IOverlayInput::Right;
    else if (button == BTN_MIDDLE) which = IOverlayInput::Middle;
    if (which)
      self->pointerFocus_->Input().PointerButton(which, state == WL_POINTER_BUTTON_STATE_PRESSED);
  }
  // The empty handlers have to be there: libwayland aborts the program when an event arrives whose
  // listener entry is null.
  static void Axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
  static void Frame(void*, wl_pointer*) {}
  static void AxisSource(void*, wl_pointer*, uint32_t) {}
  static void AxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
  static void AxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
  static void AxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}
  static constexpr wl_pointer_listener kPointer = {Enter,      Leave,    Motion,       Button,
                                                   Axis,       Frame,    AxisSource,   AxisStop,
                                                   AxisDiscrete, AxisValue120};

  static void Keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1)
      static_cast<LayerShell*>(data)->KeymapFrom(fd, size);
    // The descriptor is ours with each keymap event, so it is closed even when the format is not
    // one we read.
    close(fd);
  }
  static void KeyEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
    auto* self = static_cast<LayerShell*>(data);
    self->keyboardFocus_ = self->SurfaceOf(surface);
    if (self->keyboardFocus_) self->keyboardFocus_->Input().KeyboardFocus(true);
  }
  static void KeyLeave(void* data, wl_keyboard*, uint32_t, wl_surface*) {
    auto* self = static_cast<LayerShell*>(data);
    if (self->keyboardFocus_) self->keyboardFocus_->Input().KeyboardFocus(false);
    self->keyboardFocus_ = nullptr;
  }
  static void Key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    auto* self = static_cast<LayerShell*>(data);
    // Until a keymap has been read there is no state to translate the key with, so the key is
    // dropped.
    if (!self->keyboardFocus_ || !self->xkbState_) return;
    // The A key, for example, is 30 in evdev and 38 here.
    const xkb_keycode_t code = key + 8;  // evdev to XKB key codes
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(self->xkbState_, code);
    // Room for 63 bytes of UTF-8 and the NUL. A key that makes no text, such as an arrow key,
    // gives an empty string.
    char text[64] = {};
    xkb_state_key_get_utf8(self->xkbState_, code, text, sizeof text);
    self->keyboardFocus_->Input().Key(sym, text, state == WL_KEYBOARD_KEY_STATE_PRESSED,
                                      self->Modifiers());
  }
  static void Modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                        uint32_t locked, uint32_t group) {
    auto* self = static_cast<LayerShell*>(data);
    // The compositor works out the modifiers and sends the masks; without this update Shift+A
    // would still be read as a small a. The two zeros are the depressed and latched layouts: the
    // protocol gives one group, which is set as the locked layout.
    if (self->xkbState_)
      xkb_state_update_mask(self->xkbState_, depressed, latched, locked, 0, 0, group);
  }
  static void RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
  static constexpr wl_keyboard_listener kKeyboard = {Keymap, KeyEnter,  KeyLeave,
                                                     Key,    Modifiers, RepeatInfo};

  // ---- outputs: their names and places -------------------------------------
  static void Geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t,
                       const char*, const char*, int32_t) {}
  static void Mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height,
                   int32_t) {
    // Without xdg-output the current mode is the size (at scale 1).
    auto* o = static_cast<Output*>(data);
    if ((flags & WL_OUTPUT_MODE_CURRENT) && !o->xdg) {
      o->info.width = width;
      o->info.height = height;
    }
  }
  static void Done(void*, wl_output*) {}
  static void Scale(void* data, wl_output*, int32_t factor) {
    // Held at 1 or more, so that users of the scale need not look for zero or negative values.
    static_cast<Output*>(data)->info.scale = factor > 0 ? factor : 1;
  }
  static void OutputName(void* data, wl_output*, const char* name) {
    // Comes with version 4 of wl_output. For a version 3 output the name comes from XdgName alone,
    // which writes the same field.
    static_cast<Output*>(data)->info.name = name;
  }
  static void Description(void*, wl_output*, const char*) {}
  static constexpr wl_output_listener kOutput = {Geometry, Mode, Done, Scale, OutputName,
                                                 Description};

  static void LogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
    auto* o = static_cast<Output*>(data);
    o->info.x = x;
    o->info.y = y;
  }
  // The size in the compositor's logical units: an output with a 3840x2160 mode at scale 2 is
  // normally told as 1920x1080. Mode leaves the size alone once the xdg object exists, so the two
  // do not overwrite each other in turn.
  static void LogicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
    auto* o = static_cast<Output*>(data);
    o->info.width = width;
    o->info.height = height;
  }
  static void XdgDone(void*, zxdg_output_v1*) {}
  static void XdgName(void* data, zxdg_output_v1*, const char* name) {
    static_cast<Output*>(data)->info.name = name;
  }
  static void XdgDescription(void*, zxdg_output_v1*, const char*) {}
  static constexpr zxdg_output_v1_listener kXdgOutput = {LogicalPosition, LogicalSize, XdgDone,
                                                         XdgName, XdgDescription};
};

// ---- the shell -------------------------------------------------------------

LayerShell::~LayerShell() {
  // Without a display Connect got no further than its first step, and there is nothing to release.
  if (!display_) return;
  if (pointer_) wl_pointer_release(pointer_);
  if (keyboard_) wl_keyboard_release(keyboard_);
  if (xkbState_) xkb_state_unref(xkbState_);
  if (keymap_) xkb_keymap_unref(keymap_);
  if (xkb_) xkb_context_unref(xkb_);
  if (cursorSurface_) wl_surface_destroy(cursorSurface_);
  if (cursorTheme_) wl_cursor_theme_destroy(cursorTheme_);
  // The Output destructors send requests. Left to the vector's own destructor, they would run
  // after this body, when the connection is already closed.
  outputs_.clear();
  if (xdgOutputs_) zxdg_output_manager_v1_destroy(xdgOutputs_);
  if (layers_) zwlr_layer_shell_v1_destroy(layers_);
  if (seat_) wl_seat_release(seat_);
  if (shm_) wl_shm_destroy(shm_);
  if (compositor_) wl_compositor_destroy(compositor_);
  if (registry_) wl_registry_destroy(registry_);
  wl_display_flush(display_);
  wl_display_disconnect(display_);
}

bool LayerShell::Connect() {
  display_ = wl_display_connect(nullptr);
  if (!display_) return false;
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // The globals, then what the outputs and the seat tell of themselves.
  if (wl_display_roundtrip(display_) < 0) return false;
  // These three are needed to show anything. The seat and xdg-output may be absent: then there is
  // no input, or the output sizes come from the modes.
  if (!compositor_ || !shm_ || !layers_) return false;
  if (wl_display_roundtrip(display_) < 0) return false;
  xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  // The pointer looks as the desktop's cursor theme draws it.
  const char* size = std::getenv("XCURSOR_SIZE");
  // XCURSOR_SIZE counts only as a positive number: "32" gives 32, while "0", "-5" or a word gives
  // 24.
  const int cursorSize = size && std::atoi(size) > 0 ? std::atoi(size) : 24;
  cursorTheme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), cursorSize, shm_);
  // The surface exists only along with a theme, so SetCursor needs to test just the theme.
  if (cursorTheme_) cursorSurface_ = wl_compositor_create_surface(compositor_);
  return true;
}

void LayerShell::Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                        uint32_t version) {
  auto* self = static_cast<LayerShell*>(data);
  // Binds at the lower of what is offered and what this code handles. With most at 4, an offer of
  // 6 is bound as 4 and an offer of 3 as 3; asking for more than is offered is a protocol error.
  auto bind = [&](const wl_interface* iface, uint32_t most) {
    return wl_registry_bind(registry, name, iface, std::min(version, most));
  };
  if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !self->compositor_) {
    self->compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && !self->shm_) {
    self->shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat_ &&
             version >= 5) {  // wl_pointer.frame and the release requests came with 5
    self->seat_ = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
    wl_seat_add_listener(self->seat_, &SeatEvents::kSeat, self);
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 && !self->layers_ &&
             version >= 3) {  // the destroy request came with 3
    self->layers_ = static_cast<zwlr_layer_shell_v1*>(bind(&zwlr_layer_shell_v1_interface, 4));
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 &&
             !self->xdgOutputs_ && version >= 2) {  // the names came with 2
    self->xdgOutputs_ =
        static_cast<zxdg_output_manager_v1*>(bind(&zxdg_output_manager_v1_interface, 3));
    // The globals come in any order. Outputs announced before this manager get their xdg object
    // here, later ones in AddOutput.
    for (auto& o : self->outputs_) self->WatchOutput(*o);
  } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= 3) {
    // Version 3 brought wl_output_release, which the Output destructor calls.
    self->AddOutput(name, version);
  }
}

void LayerShell::AddOutput(uint32_t global, uint32_t version) {
  auto o = std::make_unique<Output>();
  o->global = global;
  o->output = static_cast<wl_output*>(
      wl_registry_bind(registry_, global, &wl_output_interface, std::min(version, 4u)));
  wl_output_add_listener(o->output, &SeatEvents::kOutput, o.get());
  WatchOutput(*o);
  outputs_.push_back(std::move(o));
}

void LayerShell::WatchOutput(Output& o) {
  // Reached from AddOutput and from Global, whichever comes second for an output; the test of
  // o.xdg keeps it to one xdg object each.
  if (!xdgOutputs_ || o.xdg) return;
  o.xdg = zxdg_output_manager_v1_get_xdg_output(xdgOutputs_, o.output);
  zxdg_output_v1_add_listener(o.xdg, &SeatEvents::kXdgOutput, &o);
}

void LayerShell::GlobalRemove(void* data, wl_registry*, uint32_t name) {
  // The surfaces on a removed output are closed by the compositor.
  auto& outputs = static_cast<LayerShell*>(data)->outputs_;
  // The name may be that of another kind of global; then no output matches and nothing is erased.
  std::erase_if(outputs, [name](const std::unique_ptr<Output>& o) { return o->global == name; });
}

bool LayerShell::Dispatch() {
  // Prepare fails as long as events wait in the queue. They are dispatched first, until the queue
  // is empty and this thread may read.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return false;
  }
  // Requests made by the handlers above go out before the read.
  wl_display_flush(display_);
  // Called when the descriptor can be read (or to look): read without waiting.
  if (wl_display_read_events(display_) < 0) return false;
  // Reading only puts the events in the queue; the handlers run here.
  if (wl_display_dispatch_pending(display_) < 0) return false;
  // Sends what the handlers asked for, such as acks and commits. They would otherwise lie in the
  // buffer until the next flush.
  wl_display_flush(display_);
  // Errors on a display are final, so after false the connection is of no more use.
  return wl_display_get_error(display_) == 0;
}

std::vector<OverlayOutput> LayerShell::Outputs() const {
  std::vector<OverlayOutput> out;
  for (const auto& o : outputs_) out.push_back(o->info);
  return out;
}

// Null for an empty or unknown name. The layer shell takes a null output as leave to choose one
// itself, so a surface still appears.
wl_output* LayerShell::OutputNamed(const std::string& name) const {
  for (const auto& o : outputs_)
    if (!name.empty() && o->info.name == name) return o->output;
  return nullptr;
}

std::unique_ptr<IOverlaySurface> LayerShell::CreateSurface(const OverlayPlacement& placement,
                                                           IOverlayInput& input) {
  return std::make_unique<LayerSurface>(*this, placement, input);
}

LayerSurface* LayerShell::SurfaceOf(wl_surface* surface) const {
  // A closed LayerSurface holds a null wl_surface, so a null argument would match it if it were
  // compared.
  for (LayerSurface* s : surfaces_)
    if (surface && s->Surface() == surface) return s;
  return nullptr;
}

void LayerShell::Remove(LayerSurface* s) {
  std::erase(surfaces_, s);
  // Seat events go straight to the focus pointers, so one left here would lead the next event to a
  // destroyed surface.
  if (pointerFocus_ == s) pointerFocus_ = nullptr;
  if (keyboardFocus_ == s) keyboardFocus_ = nullptr;
}

void LayerShell::SetCursor(uint32_t serial) {
  if (!cursorTheme_ || !pointer_) return;
  wl_cursor* cursor = wl_cursor_theme_get_cursor(cursorTheme_, "left_ptr");
  // Themes differ in what they call the plain arrow, so a second name is tried before the pointer
  // is left as it is.
  if (!cursor) cursor = wl_cursor_theme_get_cursor(cursorTheme_, "default");
  if (!cursor || cursor->image_count == 0) return;
  // Only the first image is shown; an animated cursor stands still.
  wl_cursor_image* image = cursor->images[0];
  wl_surface_attach(cursorSurface_, wl_cursor_image_get_buffer(image), 0, 0);
  wl_surface_damage(cursorSurface_, 0, 0, static_cast<int32_t>(image->width),
                    static_cast<int32_t>(image->height));
  wl_surface_commit(cursorSurface_);
  // The hotspot is the point of the image that does the pointing, measured from its top-left
  // corner.
  wl_pointer_set_cursor(pointer_, serial, cursorSurface_, static_cast<int32_t>(image->hotspot_x),
                        static_cast<int32_t>(image->hotspot_y));
}

// The event gives the whole set each time, so it is compared with what we hold. When {pointer,
// keyboard} becomes {pointer}, the keyboard is released and the pointer is left alone.
void LayerShell::Capabilities(uint32_t caps) {
  const bool hasPointer = caps & WL_SEAT_CAPABILITY_POINTER;
  const bool hasKeyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
  if (hasPointer && !pointer_) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &SeatEvents::kPointer, this);
  } else if (!hasPointer && pointer_) {
    wl_pointer_release(pointer_);
    pointer_ = nullptr;
    // Once the pointer is released no Leave comes for it, so the focus has to be cleared here.
    pointerFocus_ = nullptr;
  }
  if (hasKeyboard && !keyboard_) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &SeatEvents::kKeyboard, this);
  } else if (!hasKeyboard && keyboard_) {
    wl_keyboard_release(keyboard_);
    keyboard_ = nullptr;
    keyboardFocus_ = nullptr;
  }
}

void LayerShell::KeymapFrom(int fd, uint32_t size) {
  if (!xkb_) return;
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) return;
  // The text ends at the first NUL (size counts it).
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(
      xkb_, static_cast<const char*>(map), strnlen(static_cast<const char*>(map), size),
      XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(map, size);
  // The old keymap and state are replaced only after the new text has compiled; one that does not
  // compile leaves the keyboard working as before.
  if (!keymap) return;
  if (xkbState_) xkb_state_unref(xkbState_);
  if (keymap_) xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  // A new state has no modifier down; the next Modifiers event fills it in.
  xkbState_ = xkb_state_new(keymap_);
}

// Needs xkbState_, which Key tests before it calls this. The bits add up: Control and Shift held
// together give Shift | Control.
unsigned LayerShell::Modifiers() const {
  auto active = [this](const char* name) {
    // Effective covers held, latched and locked modifiers alike. The answer is -1 when the keymap
    // has no modifier of that name, so it is compared with 0 and not taken as a bool.
    return xkb_state_mod_name_is_active(xkbState_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  unsigned m = 0;
  if (active(XKB_MOD_NAME_SHIFT)) m |= IOverlayInput::Shift;
  if (active(XKB_MOD_NAME_CTRL)) m |= IOverlayInput::Control;
  if (active(XKB_MOD_NAME_ALT)) m |= IOverlayInput::Alt;
  if (active(XKB_MOD_NAME_LOGO)) m |= IOverlayInput::Logo;
  return m;
}

// ---- one surface -----------------------------------------------------------

LayerSurface::LayerSurface(LayerShell& shell, const OverlayPlacement& placement,
                           IOverlayInput& input)
    : shell_(shell), input_(input), placement_(placement) {
  shell_.Add(this);
  Make();
}

LayerSurface::~LayerSurface() {
  // The surface goes before the buffers, so that no buffer is destroyed while it is attached.
  Unmake();
  shell_.Remove(this);
  // Cleared by hand so that the destroy requests are queued before the flush; the member's own
  // destructor would run after it.
  buffers_.clear();
  shell_.Flush();
}

// Makes the wl_surface and gives it the layer role on the output placement_ names. It ends in
// Place, which finds layer_ set and the output unchanged, and so does not come back here.
void LayerSurface::Make() {
  surface_ = wl_compositor_create_surface(shell_.Compositor());
  layer_ = zwlr_layer_shell_v1_get_layer_surface(shell_.Layers(), surface_,
                                                 shell_.OutputNamed(placement_.output),
                                                 ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "rsitempolino");
  zwlr_layer_surface_v1_add_listener(layer_, &kListener, this);
  Place(placement_);
}

// Can be called twice or on a half-made surface, as each pointer is tested and then nulled. The
// buffers and pending_ stay, so a picture not attached yet is shown on the next surface made.
void LayerSurface::Unmake() {
  if (firstFrame_) wl_callback_destroy(firstFrame_);
  firstFrame_ = nullptr;
  // The role object has to be destroyed before the wl_surface it belongs to.
  if (layer_) zwlr_layer_surface_v1_destroy(layer_);
  if (surface_) wl_surface_destroy(surface_);
  layer_ = nullptr;
  surface_ = nullptr;
  configured_ = mapped_ = false;
}

// Also brings a surface back after OnClosed, since layer_ is null then. Width and height are
// raised to at least 1: a size of 0 leaves the choice to the compositor, which the protocol allows
// only for a surface anchored to both opposite edges.
void LayerSurface::Place(const OverlayPlacement& placement) {
  // Compared before placement_ is overwritten. When Make calls, placement is placement_ itself,
  // and this is false.
  const bool otherOutput = placement.output != placement_.output;
  placement_ = placement;
  if (!layer_ || otherOutput) {
    // A layer surface stays on the output it was made for: a new one, which
    // comes back here to be placed.
    Unmake();
    // Unmake has reset configured_ and mapped_, so the new surface waits for its own configure and
    // reports Mapped again. A picture already attached to the old one is not carried over; the
    // next Draw brings one.
    Make();
    return;
  }
  // At its place on the output, by its top-left corner, wherever panels are.
  zwlr_layer_surface_v1_set_size(layer_, static_cast<uint32_t>(std::max(1, placement.width)),
                                 static_cast<uint32_t>(std::max(1, placement.height)));
  zwlr_layer_surface_v1_set_anchor(
      layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
  // The order is top, right, bottom, left, and the margins count from the anchored edges: top 40
  // and left 100 put the corner at (100, 40) on the output.
  zwlr_layer_surface_v1_set_margin(layer_, placement.top, 0, 0, placement.left);
  // With -1 the space other surfaces reserve is ignored. With 0, a panel of 30 along the top edge
  // would push this surface down by 30.
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(
      layer_, placement.takesKeyboard ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                                      : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
  if (!configured_) {
    // The first commit, without a picture, asks for the configure.
    wl_surface_commit(surface_);
  } else {
    // The requests above are held until a commit. A waiting picture is committed with them;
    // otherwise they take effect with the next Draw.
    ShowPending();
  }
  shell_.Flush();
}

void LayerSurface::OnConfigure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial,
                               uint32_t, uint32_t) {
  auto* self = static_cast<LayerSurface*>(data);
  // The ack has to come before the commit that answers the configure. The size in the event is not
  // used: the picture keeps the size it was drawn at.
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  self->configured_ = true;
  self->ShowPending();
  if (!self->mapped_) wl_surface_commit(self->surface_);  // nothing drawn yet: just the ack
  self->shell_.Flush();
}

void LayerSurface::OnClosed(void* data, zwlr_layer_surface_v1*) {
  auto* self = static_cast<LayerSurface*>(data);
  self->Unmake();
  // Last, when the members already say that there is no surface: from here the input can act on
  // it, and nothing of self is touched afterwards.
  self->input_.Closed();
}

void LayerSurface::OnFrame(void* data, wl_callback* callback, uint32_t) {
  auto* self = static_cast<LayerSurface*>(data);
  wl_callback_destroy(callback);
  // The callback fires once and is destroyed above; the null keeps Unmake from destroying it
  // again.
  self->firstFrame_ = nullptr;
  self->input_.Mapped();
}

// Gives a buffer of this size that may be written, or null when there is none to be had. The
// buffer stays owned by buffers_.
Buffer* LayerSurface::FreeBuffer(int width, int height) {
  // Drops buffers of former sizes, so that a resized window does not use up the limit. Busy ones
  // stay until the compositor releases them, and so does the one waiting to be shown.
  std::erase_if(buffers_, [&](const std::unique_ptr<Buffer>& b) {
    return !b->busy && b.get() != pending_ && (b->width != width || b->height != height);
  });
  // This can be the pending buffer itself. It has not been attached, so the newer picture may be
  // drawn over it.
  for (auto& b : buffers_)
    if (!b->busy && b->width == width && b->height == height) return b.get();
  if (buffers_.size() >= 4) return nullptr;  // the compositor holds them all
  auto b = std::make_unique<Buffer>();
  // Four bytes to a pixel: 300x100 gives a stride of 1200 and a size of 120000 bytes.
  const int stride = width * 4;
  b->size = static_cast<size_t>(stride) * static_cast<size_t>(height);
  b->width = width;
  b->height = height;
  const int fd = memfd_create("rsitempolino-overlay", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  // A new memfd is empty, and touching a mapping beyond the end of its file kills the program with
  // SIGBUS, so it gets its length first.
  if (ftruncate(fd, static_cast<off_t>(b->size)) != 0) {
    close(fd);
    return nullptr;
  }
  b->data = mmap(nullptr, b->size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (b->data == MAP_FAILED) {
    // MAP_FAILED is not null, so without this the destructor would unmap an address that was never
    // mapped.
    b->data = nullptr;
    close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shell_.Shm(), fd, static_cast<int32_t>(b->size));
  b->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
  // The pool and the descriptor were needed only to make the buffer, which keeps the memory alive
  // on the compositor's side; our own mapping outlasts the close.
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_buffer_add_listener(b->buffer, &Buffer::kListener, b.get());
  buffers_.push_back(std::move(b));
  return buffers_.back().get();
}

// Width and height are in buffer pixels and stride is in bytes. With scale 2 a picture of 600x200
// covers 300x100 on the surface.
void LayerSurface::Draw(const uint32_t* pixels, int width, int height, int stride, int scale) {
  if (width <= 0 || height <= 0 || scale <= 0) return;
  Buffer* b = FreeBuffer(width, height);
  if (!b) return;  // shown again with the next picture
  b->scale = scale;
  auto* to = static_cast<unsigned char*>(b->data);
  const auto* from = reinterpret_cast<const unsigned char*>(pixels);
  // Copied row by row, as the source rows may be padded. At width 300 and stride 1216, row 2
  // starts at byte 2432 in the source and at 2400 in the buffer.
  for (int y = 0; y < height; ++y)
    std::memcpy(to + static_cast<size_t>(y) * width * 4, from + static_cast<size_t>(y) * stride,
                static_cast<size_t>(width) * 4);
  // Takes the place of a picture still waiting, so the newest one is shown once the surface is
  // configured.
  pending_ = b;
  ShowPending();
  shell_.Flush();
}

void LayerSurface::ShowPending() {
  // Before the configure, or after the surface was closed, the picture stays in pending_ for a
  // later call.
  if (!configured_ || !pending_ || !surface_) return;
  Buffer* b = pending_;
  pending_ = nullptr;
  // Marked before the commit hands it over, so that the next Draw takes another buffer.
  b->busy = true;
  wl_surface_set_buffer_scale(surface_, b->scale);
  wl_surface_attach(surface_, b->buffer, 0, 0);
  // The whole picture counts as changed. This request measures in buffer pixels, so the size needs
  // no division by the scale.
  wl_surface_damage_buffer(surface_, 0, 0, b->width, b->height);
  if (!mapped_) {
    // Shown once the compositor has drawn the first picture.
    mapped_ = true;
    // The callback belongs to the commit that follows, so it must be asked for before it.
    firstFrame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(firstFrame_, &kFrameListener, this);
  }
  // Scale, buffer, damage and frame callback take effect together here.
  wl_surface_commit(surface_);
}

}  // namespace

std::unique_ptr<IOverlayShell> ConnectLayerShell() {
  auto shell = std::make_unique<LayerShell>();
  // On failure the shell's destructor releases whatever Connect had bound by then.
  if (!shell->Connect()) return nullptr;
  return shell;
}
