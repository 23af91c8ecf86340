#pragma once

#include <QSettings>

namespace platform::testing {

// Settings as on a program's first run. Declared before the window of a fixture, it clears
// what an earlier test of the same run left.
struct FreshSettings {
    FreshSettings() { QSettings().clear(); }
};

} // namespace platform::testing
