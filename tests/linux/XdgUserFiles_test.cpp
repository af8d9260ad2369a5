// The user's files on Linux: the data folder under XDG_DATA_HOME (or
// ~/.local/share), and the folder's files on a real temporary folder.
#include "adapters/posix/XdgUserFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "fakes/TempFolder.h"
#include "fakes/UserFilesChecks.h"

TEST(XdgUserFiles, DataHomeFromTheEnvironment) {
  struct Case {
    const char* data;  // nullptr: unset
    const char* home;
    std::string expected;
  };
  // A relative or empty value counts as unset: "relative/data" with HOME at /home/u gives
  // /home/u/.local/share, while the absolute /srv/data is taken as it stands.
  const Case cases[] = {{"/srv/data", "/home/u", "/srv/data"},
                        {"relative/data", "/home/u", "/home/u/.local/share"},
                        {nullptr, "/home/u", "/home/u/.local/share"},
                        {"", "/home/u", "/home/u/.local/share"}};
  const char* savedData = getenv("XDG_DATA_HOME");
  // Copied because the setenv calls below may change the storage getenv points into; afterwards
  // the pointer only tells an unset variable from an empty one.
  const std::string oldData = savedData ? savedData : "";
  const std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
  for (const Case& c : cases) {
    if (c.data) setenv("XDG_DATA_HOME", c.data, 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(XdgDataHome(), c.expected) << (c.data ? c.data : "(unset)");
  }
  if (savedData) setenv("XDG_DATA_HOME", oldData.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  setenv("HOME", oldHome.c_str(), 1);
  // The argument is the data home; the program's own folder is added beneath it.
  EXPECT_EQ(XdgUserFiles("/srv/data").DataFolder(), "/srv/data/rsitempolino");
}

TEST(XdgUserFiles, FolderFilesAndSaves) {
  const std::filesystem::path scratch = MakeTempFolder("xdg-user-files-");
  // The test itself creates neither data nor data/share before handing over the path.
  XdgUserFiles files((scratch / "data" / "share").string());
  ExpectUserFilesWork(files, scratch);
  std::filesystem::remove_all(scratch);
}
