#include <QStandardPaths>

#include "common/desktop/desktop_program.h"

namespace desktop {

// %APPDATA%, the roaming folder that goes with the user from machine to machine, where Windows
// programs keep their users' settings (Qt's configuration folder there is %LOCALAPPDATA%).
QString userSettingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

}  // namespace desktop
