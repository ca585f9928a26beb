// The program's pictures, drawn at start-up: the board window's tool buttons, the program's
// icon and the information window's icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace velmora {

enum class ToolPicture {
  NewGame, Open, Save, Search, First, TenBack, Back, Forward, TenForward, Last, Clipboard, Help
};

QIcon ToolIcon(ToolPicture picture);
// A corner of a Go board with a black and a white stone.
QPixmap ProgramPixmap(int size);
QIcon ProgramIcon();
// The information window's icon: a sheet of lines on the board colour.
QIcon InformationIcon();

}  // namespace velmora
