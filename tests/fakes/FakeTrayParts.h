/*
 * Stands in for the services under the tray control: tests set public fields to choose results and
 * failures, then read back what was recorded. The image list takes pictures in and hands out icons
 * with rising handles, while the control window passes size changes and shell callbacks to the
 * handler SetEvents stored last. Without a handler those events are dropped.
 */
#pragma once
// Fakes for the tray control's platform: a recording shell, the control's own
// window, pictures and an image list that logs its steps.
#include <functional>
#include <string>
#include <vector>

#include "platform/ControlWindow.h"
#include "platform/Failure.h"
#include "platform/ImageList.h"
#include "platform/Picture.h"
#include "platform/Runtime.h"
#include "platform/ShellNotify.h"

struct NotifyCall {
  uint32_t message;
  NotifyIconBytes record;
};

class FakeShellNotify : public IShellNotify {
 public:
  // Keeps a copy of the record for each call, including calls answered with a failing result, so a
  // test can compare successive records byte by byte.
  int32_t Shell_NotifyIconA(uint32_t dwMessage, const NotifyIconBytes& lpData) override {
    calls.push_back({dwMessage, lpData});
    return result;
  }
  std::vector<NotifyCall> calls;
  int32_t result = 1;
};

class FakePicture : public IPicture {
 public:
  FakePicture(int type, uint32_t handle, int width, int height)
      : type_(type), handle_(handle), width_(width), height_(height) {}
  int Type() const override { return type_; }
  uint32_t Handle() const override { return handle_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  int type_;
  uint32_t handle_;
  int width_, height_;
};

inline Picture MakePicture(int type, uint32_t handle, int width = 32, int height = 32) {
  return std::make_shared<FakePicture>(type, handle, width, height);
}

// An image list whose icons are new pictures of the list's image size.
class FakeImageList : public IImageList, public IListImages {
 public:
  int ImageWidth() const override { return width; }
  void SetImageWidth(int w) override { width = w; log.push_back("ImageWidth=" + std::to_string(w)); }
  int ImageHeight() const override { return height; }
  void SetImageHeight(int h) override { height = h; log.push_back("ImageHeight=" + std::to_string(h)); }
  IListImages& ListImages() override { return *this; }

  // The picture goes to the end whatever index says; index only appears in the log. A refused
  // picture leaves both log and list unchanged.
  void Add(int index, const std::string& key, const Picture& picture) override {
    if (failAdd) throw Failure("the picture cannot be used");
    log.push_back("Add " + std::to_string(index) + " " + key);
    images.push_back(picture);
  }
  int Count() const override { return static_cast<int>(images.size()); }
  // Indexes start at 1: with two images, 1 and 2 succeed while 0 and 3 throw. The request is
  // logged before the check, so a failed one shows too. The result has a fresh handle and the
  // list's current size, not the stored picture's, so two extractions of one image can be told
  // apart.
  Picture ExtractIcon(int index) override {
    log.push_back("ExtractIcon " + std::to_string(index));
    if (index < 1 || index > Count()) throw Failure("no image at this index");
    return MakePicture(PictureType::Icon, nextHandle++, width, height);
  }
  void Clear() override {
    log.push_back("Clear");
    images.clear();
  }

  int width = 16, height = 16;
  std::vector<Picture> images;
  std::vector<std::string> log;
  uint32_t nextHandle = 0x9000;
  bool failAdd = false;
};

// The control's own window. Notify() delivers a shell callback as the window
// turns it into a mouse move: X carries the mouse message number.
class FakeControlWindow : public IControlWindow {
 public:
  uint32_t hWnd() const override {
    if (failHwnd) throw Failure("the window is gone");
    return handle;
  }
  int Width() const override { return width; }
  int Height() const override { return height; }
  // An unchanged size raises no event, and the new size is stored before the handler runs. A
  // resize handler that sets a fixed size therefore settles: from 36 x 36, asking for 50 x 50
  // calls it, its SetSize(36, 36) calls it once more, and the repeat of that stops here.
  void SetSize(int w, int h) override {
    if (w == width && h == height) return;
    width = w;
    height = h;
    if (events) events->Control_Resize();
  }
  Picture GetPicture() const override { return picture; }
  void SetPicture(const Picture& p) override { picture = p; }
  // A failed refresh is not counted, so refreshes holds completed ones only.
  void Refresh() override {
    if (failRefresh) throw Failure("not enough memory");
    ++refreshes;
  }
  void SetEvents(IControlWindowEvents* e) override { events = e; }

  // Mouse message numbers are small enough for a float to hold exactly: 0x0201 arrives as 513.0.
  void Notify(uint32_t mouseMessage) { MoveTo(static_cast<float>(mouseMessage)); }
  void MoveTo(float x) {
    if (events) events->Control_MouseMove(1, 0, x, 0);
  }

  uint32_t handle = 0x00012345;
  int width = 36, height = 36;
  Picture picture;
  int refreshes = 0;
  bool failHwnd = false;
  bool failRefresh = false;
  IControlWindowEvents* events = nullptr;
};

// The run-time environment as far as the tray control uses it: the
// executable's name for the titles of its boxes.
class TrayRuntime : public IRuntime {
 public:
  std::string AppPath() override { return "/opt/app"; }
  std::string AppExeName() override { return "rsitempolino"; }
  std::string ExePath() override { return "/opt/app/rsitempolino"; }
  std::string PathSeparator() override { return "/"; }
  // Throws so that a test fails visibly if the tray control starts to depend on this.
  std::string RunAtLogonCommand() override { throw Failure("not used"); }
  std::string ReadmeLink() override { throw Failure("not used"); }
  bool IsNormalFile(const std::string&) override { return false; }
  std::string ReadFile(const std::string&) override { throw Failure("no such file"); }
  void AppendToFile(const std::string&, const std::string&) override {}
  double Rnd() override { return 0.0; }
  std::string FormatPercent(double) override { return ""; }
};
