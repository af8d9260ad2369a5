#pragma once
// Without a tray host the program would run unseen. The main window is kept
// reachable while no host shows the icon, and when none has appeared a few
// seconds after the start it is shown, normal, so that the program can be
// seen, set and closed.
class QtMainView;
class QtShellNotify;

void KeepReachableWithoutTrayHost(QtMainView& view, QtShellNotify& shell);
