// The state the program's windows share. The composition root owns it and hands it to the
// windows that need it, so that no window reaches into another for it: the settings with the
// two recent-file lists, the second settings file, the folder the board window's open dialog
// starts in, the flag of a running search and the colour both boards are drawn in.
#pragma once

#include <QColor>
#include <string>

#include "settings/more_settings.h"
#include "settings/settings_file.h"

namespace velmora {

struct ProgramState {
  std::string ProgramDir;           // the start directory: the settings file lies here
  SettingsData Settings;            // as the board window loaded it at its creation; the
                                    // recent lists and Colour are kept current
  MoreSettings More;                // Velmora.conf: what Velmo348.ini has no line for; loaded
                                    // and written with it, kept current by the windows
  std::string OpenDialogFolder;     // where the board window's open dialog starts
  bool SearchActive = false;        // a search run is in progress (the reader's lists stay empty)
  QColor BoardColour{255, 255, 0};  // the board colour of Settings.Colour, as both boards draw it
};

}  // namespace velmora
