// The pictures of the tool buttons and the program's icon, drawn at start-up.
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
