// The tray menu's labels as dbusmenu hosts read them: the access key marked
// with "_", underscores and ampersands of the text kept.
#include <gtest/gtest.h>

#include "adapters/qt/DBusMenu.h"

TEST(DBusMenu, LabelsMarkTheAccessKeyTheHostsWay) {
  const std::pair<const char*, const char*> cases[] = {
      {"&Settings", "_Settings"},
      {"Tips &Anti-RSI oefeningen", "Tips _Anti-RSI oefeningen"},
      {"&Don't interrupt full-screen programs", "_Don't interrupt full-screen programs"},
      {"Save && quit", "Save & quit"},
      {"snake_case", "snake__case"},
      {"no key", "no key"},
      {"trailing &", "trailing "},
  };
  for (const auto& [caption, label] : cases)
    EXPECT_EQ(DBusMenu::Label(QString::fromUtf8(caption)).toStdString(), label) << caption;
}
