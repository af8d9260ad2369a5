#include "adapters/win32/Win32Controls.h"

#include "platform/Failure.h"
#include "text/Translate.h"

native::Handle Win32Control::Checked() const {
  if (!native::Exists(handle_)) throw Failure(tx("no such control"));
  return handle_;
}

std::string Win32Control::Caption() const { return native::GetText(Checked()); }
void Win32Control::SetCaption(const std::string& caption) { native::SetText(Checked(), caption); }

// A control's own visibility: shown unless hidden explicitly, whatever its window.
bool Win32Control::Visible() const { return native::IsShown(Checked()); }
void Win32Control::SetVisible(bool visible) { native::Show(Checked(), visible); }

int Win32Control::Left() const { return native::GetRect(Checked()).left; }
int Win32Control::Top() const { return native::GetRect(Checked()).top; }
int Win32Control::Width() const { return native::GetRect(Checked()).width; }
int Win32Control::Height() const { return native::GetRect(Checked()).height; }

// The native call sets the whole rectangle, so each geometry setter reads the current one and
// changes a single field.
void Win32Control::SetLeft(int left) {
  native::Rect r = native::GetRect(Checked());
  r.left = left;
  native::SetRect(handle_, r);
}

void Win32Control::SetTop(int top) {
  native::Rect r = native::GetRect(Checked());
  r.top = top;
  native::SetRect(handle_, r);
}

void Win32Control::SetWidth(int width) {
  native::Rect r = native::GetRect(Checked());
  if (width < 0) throw Failure(tx("a property value that is not allowed"));
  r.width = width;
  native::SetRect(handle_, r);
}

void Win32Control::SetHeight(int height) {
  native::Rect r = native::GetRect(Checked());
  if (height < 0) throw Failure(tx("a property value that is not allowed"));
  r.height = height;
  native::SetRect(handle_, r);
}

void Win32TextBox::SetMaxLength(int length) {
  if (length < 0) throw Failure(tx("a property value that is not allowed"));
  maxLength_ = length;
  native::LimitText(Checked(), length);
}

int Win32CheckBox::Value() const { return native::GetCheck(Checked()); }

void Win32CheckBox::SetValue(int value) {
  if (value < 0 || value > 2) throw Failure(tx("a property value that is not allowed"));
  native::SetCheck(Checked(), value);
}

std::string Win32ComboBox::Caption() const {
  // The caption is the selected item's text, and empty when nothing is selected.
  const int i = ListIndex();
  return i < 0 ? std::string() : List(i);
}

void Win32ComboBox::SetCaption(const std::string& caption) {
  (void)caption;
  throw Failure(tx("the text of a drop-down list cannot be set"));
}

int Win32ComboBox::ListCount() const { return native::ComboCount(Checked()); }

void Win32ComboBox::CheckIndex(int index) const {
  if (index < 0 || index >= ListCount()) throw Failure(tx("no list item at this index"));
}

std::string Win32ComboBox::List(int index) const {
  // Reading text at a bad index gives an empty string, whereas ItemData and SetItemData throw.
  if (index < 0 || index >= ListCount()) return {};
  return native::ComboItem(Handle(), index);
}

int Win32ComboBox::ItemData(int index) const {
  CheckIndex(index);
  return static_cast<int>(native::ComboItemData(Handle(), index));
}

int Win32ComboBox::ListIndex() const { return native::ComboSelection(Checked()); }

void Win32ComboBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount()) throw Failure(tx("a property value that is not allowed"));
  native::ComboSelect(Handle(), index);
}

void Win32ComboBox::AddItem(const std::string& item, int index) {
  // Past the end or -1: at the end, as the platform interface says.
  const int count = ListCount();
  // With three items, index 3 still inserts after the last one, while 4 is turned into -1.
  native::ComboInsert(Handle(), index < 0 || index > count ? -1 : index, item);
}

void Win32ComboBox::SetItemData(int index, int data) {
  CheckIndex(index);
  native::ComboSetItemData(Handle(), index, data);
}
