#include <QStandardPaths>

#include "common/desktop/desktop_program.h"

namespace desktop {

// The XDG configuration folder ($XDG_CONFIG_HOME, else ~/.config) of the program.
QString userSettingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

}  // namespace desktop
