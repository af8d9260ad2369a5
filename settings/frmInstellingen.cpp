/*
 * Moves the settings between the dialog's controls and the shared record modGlobals. Form_Activate
 * fills the controls from the record; btnOK_Click takes the entries back, checks them against each
 * other, raises low values, refreshes the two labels it was given, and only then saves through the
 * callback and unloads the form. A failed check shows a message and returns early, so nothing is
 * saved and the form stays loaded.
 */
#include "settings/frmInstellingen.h"

#include <cstdint>
#include <exception>
#include <string>

#include "monitor/fnTijd.h"
#include "monitor/modGlobals.h"
#include "platform/MsgBox.h"
#include "settings/LeadingNumber.h"
#include "text/Translate.h"
#include "settings/BreakMessage.h"

namespace {

constexpr const char* kWorkBelowBreak =
    N_("Sorry: Your working time should be larger than your break-time.");
constexpr const char* kIgnoreAboveBreak =
    N_("Sorry: Your ignoretime should be smaller than your break-time.");
constexpr const char* kWorkOutOfRange = N_("Sorry: Your working time is out of range.");
constexpr const char* kBreakOutOfRange = N_("Sorry: Your break-time is out of range.");

constexpr int kMicroPauzeForNoBreak = 4;  // "240"
constexpr size_t kLongEntry = 5;          // an entry this long becomes "7200"

// Without leading and trailing spaces (blanks only, not tabs).
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Length in characters of a UTF-8 text.
size_t CharCount(const std::string& s) {
  // Continuation bytes (binary 10xxxxxx) are not counted, so a two-byte letter adds 1.
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// A value the list does not offer is shown as an item of its own, in numeric
// order, and selected: what the record holds stays visible and Ok keeps it.
void SelectAsNewItem(IComboBox& list, int32_t value) {
  // Stops at the first item not below value: 45 goes to index 1 in a list of 30, 60. This relies
  // on the list being in ascending order.
  int index = 0;
  while (index < list.ListCount() && LeadingNumber(list.List(index)) < value) ++index;
  list.AddItem(std::to_string(value), index);
  // The micro-break list is searched by item data, so without this the next Form_Activate would
  // not find the item and would add it again.
  list.SetItemData(index, value);
  list.SetListIndex(index);
}

}  // namespace

frmInstellingen::frmInstellingen(IInstellingenView& view, IToolkit& toolkit, IControl& lblBreak,
                                 IControl& lblPauzeTijd,
                                 SafeGlobalsToRegistryFn safeGlobalsToRegistry,
                                 RunAtLogonFn runAtLogon)
    : view_(view), toolkit_(toolkit), lblBreak_(lblBreak), lblPauzeTijd_(lblPauzeTijd),
      safeGlobalsToRegistry_(std::move(safeGlobalsToRegistry)), runAtLogon_(std::move(runAtLogon)) {
  // The view keeps a pointer to this object until the destructor takes it back.
  view_.SetHandlers(this);
}

frmInstellingen::~frmInstellingen() { view_.SetHandlers(nullptr); }

void frmInstellingen::Form_Activate() {
  GlobalsRecord& g = modGlobals;
  view_.txtMiniBreak().SetCaption(std::to_string(g.g_TijdTotPauze));
  view_.txtMinimumPauze().SetCaption(std::to_string(g.g_MinimumPauze));

  IComboBox& ignore = view_.cmbIgnoreTime();
  const std::string ignoreText = std::to_string(g.g_IgnoreTime);
  int found = -1;
  for (int i = 0; i < ignore.ListCount() && found < 0; ++i)
    if (ignore.List(i) == ignoreText) found = i;
  if (found >= 0) ignore.SetListIndex(found);
  else SelectAsNewItem(ignore, g.g_IgnoreTime);

  view_.txtPauzeKreet().SetCaption(ShownBreakMessage(g.g_Message));

  IComboBox& micro = view_.cmbMicropauzes();
  // With a break length of 0 the fixed item is selected whatever micro-break time the record
  // holds, and Ok then stores that item's number.
  if (g.g_MinimumPauze == 0) {
    micro.SetListIndex(kMicroPauzeForNoBreak);
  } else {
    found = -1;
    for (int i = 0; i < micro.ListCount() && found < 0; ++i)
      if (micro.ItemData(i) == g.g_MicroPauzeTijd) found = i;
    if (found >= 0) micro.SetListIndex(found);
    else SelectAsNewItem(micro, g.g_MicroPauzeTijd);
  }

  view_.chkMaxBreakScreen().SetValue(g.g_MaximizeBreakScreen ? 1 : 0);
  // The box shows whether the program starts at log-on now: an Ok after
  // changing something else then leaves that as it is.
  if (runAtLogon_) view_.chkStartup().SetValue(runAtLogon_() ? 1 : 0);
}

// A trial conversion whose results are discarded: an entry such as "1e99", short enough to be kept
// but too large for 32 bits, is reported before btnOK_Click has changed the record. Blank or
// non-numeric text passes, since it reads as 0.
bool frmInstellingen::NumbersFit() {
  const struct {
    ITextBox& box;
    const char* message;
  } entries[] = {{view_.txtMiniBreak(), kWorkOutOfRange},
                 {view_.txtMinimumPauze(), kBreakOutOfRange}};
  for (const auto& entry : entries) {
    const std::string text = Trim(entry.box.Caption());
    if (CharCount(text) >= kLongEntry) continue;  // replaced by "7200" below
    try {
      LeadingNumber(text);
    } catch (const std::exception&) {
      toolkit_.MsgBox(tx(entry.message), box::Critical);
      return false;
    }
  }
  return true;
}

void frmInstellingen::btnOK_Click() {
  GlobalsRecord& g = modGlobals;
  if (!NumbersFit()) return;

  g.g_MicroPauzeTijd = LeadingNumber(view_.cmbMicropauzes().Caption());
  g.g_SecondsToMicroBreak = g.g_MicroPauzeTijd;

  ITextBox& work = view_.txtMiniBreak();
  ITextBox& minimum = view_.txtMinimumPauze();
  // The length decides, not the value: "9999" stays, while "10000" becomes "7200". The box itself
  // is changed, so the user sees the replacement if a check below keeps the form open.
  if (CharCount(Trim(work.Caption())) >= kLongEntry) work.SetCaption("7200");
  if (CharCount(Trim(minimum.Caption())) >= kLongEntry) minimum.SetCaption("7200");

  g.g_TijdTotPauze = LeadingNumber(Trim(work.Caption()));
  g.g_MinimumPauze = LeadingNumber(Trim(minimum.Caption()));
  g.g_Message = StoredBreakMessage(view_.txtPauzeKreet().Caption());
  g.g_IgnoreTime = LeadingNumber(Trim(view_.cmbIgnoreTime().Caption()));

  // The record already holds the entries when a validation fails.
  if (g.g_MinimumPauze > g.g_TijdTotPauze) {
    toolkit_.MsgBox(tx(kWorkBelowBreak), box::Critical);
    return;
  }
  if (g.g_IgnoreTime > g.g_MinimumPauze) {
    toolkit_.MsgBox(tx(kIgnoreAboveBreak), box::Critical);
    return;
  }

  // The bounds come after the comparisons, which therefore judge the numbers as entered. They
  // cannot put the break above the working time, whose bound is the higher one: 25 and 25 become
  // 30 and 25.
  if (g.g_TijdTotPauze < 30) g.g_TijdTotPauze = 30;
  if (g.g_MinimumPauze < 20) g.g_MinimumPauze = 20;

  // The countdown restarts from the bounded value, so this has to follow the lines above.
  g.g_SecondsToBreak = g.g_TijdTotPauze;
  lblBreak_.SetCaption(fnTijd(g.g_SecondsToBreak));
  lblPauzeTijd_.SetCaption(fnTijd(g.g_MinimumPauze) + tx(" uur"));
  g.g_MaximizeBreakScreen = view_.chkMaxBreakScreen().Value() != 0;

  // The callback is handed only the start-up box's value, so the record must be complete by now.
  safeGlobalsToRegistry_(view_.chkStartup().Value());
  view_.Form().Unload();
}
