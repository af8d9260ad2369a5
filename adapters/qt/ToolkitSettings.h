#pragma once
// Settings the toolkit reads while the application object is made, and only
// then: made before it, taken back after it, so that the programs this one
// opens (a mail program, a browser) do not inherit them. A setting the user
// made in the environment is kept as it is.
//
// Window contents go to the X server through the connection, not through
// shared memory. With a shared-memory image the toolkit waits for the
// server's answer before it paints again where it painted last (a round trip
// that wakes two threads), and a break window paints its texts at the same
// place every second.
class ToolkitSettings {
 public:
  ToolkitSettings();
  ToolkitSettings(const ToolkitSettings&) = delete;
  ToolkitSettings& operator=(const ToolkitSettings&) = delete;
  // Called once the application object exists.
  void Read();

 private:
  bool setHere_ = false;
};
