/*
 * Builds input controls on FakeControl, which supplies caption, position and visibility; each
 * class adds the state of its own kind. The list derives its caption from the selected item
 * instead.
 */
#pragma once
// Text boxes, check boxes and drop-down lists that hold their state in memory.
#include <string>
#include <utility>
#include <vector>

#include "FakeControls.h"

class FakeTextBox : public FakeControl, public ITextBox {
 public:
  void SetMaxLength(int length) override { maxLength = length; }
  // Recorded only: a longer caption is still stored whole.
  int maxLength = 0;
};

class FakeCheckBox : public FakeControl, public ICheckBox {
 public:
  explicit FakeCheckBox(int value = 0) : value_(value) {}
  int Value() const override { return value_; }
  void SetValue(int value) override { value_ = value; }

 private:
  int value_;
};

class FakeComboBox : public FakeControl, public IComboBox {
 public:
  FakeComboBox() = default;
  // Items whose number is their text's.
  explicit FakeComboBox(const std::vector<int>& numbers) {
    for (int n : numbers) items.emplace_back(std::to_string(n), n);
  }
  // Empty without a selection. A caption set through SetCaption does not show here.
  std::string Caption() const override { return index_ < 0 ? "" : items.at(index_).first; }
  int ListCount() const override { return static_cast<int>(items.size()); }
  std::string List(int index) const override {
    return index < 0 || index >= ListCount() ? "" : items[index].first;
  }
  // Throws for an index outside the list, where List returns an empty text.
  int ItemData(int index) const override { return items.at(index).second; }
  int ListIndex() const override { return index_; }
  void SetListIndex(int index) override { index_ = index; }
  void AddItem(const std::string& item, int index = -1) override {
    const int at = index < 0 || index > ListCount() ? ListCount() : index;
    // The number stays 0 until SetItemData is called.
    items.insert(items.begin() + at, {item, 0});
    // Keeps the same item selected: with index 1 selected, an insertion at 0 moves the selection
    // to 2. No selection (-1) stays so.
    if (index_ >= at) ++index_;
  }
  void SetItemData(int index, int data) override { items.at(index).second = data; }

  std::vector<std::pair<std::string, int>> items;  // text and number

 private:
  int index_ = -1;
};
