#pragma once
// The program icon, built into the executable: an alarm clock with a pause
// sign on its face, drawn for 16, 22, 32 and 48 pixels.
#include <QIcon>

#include "platform/Picture.h"

QIcon ProgramIcon();
// The program icon as a picture whose own size is 32 x 32 (its other sizes
// stay available to the tray).
Picture ProgramIconPicture();
