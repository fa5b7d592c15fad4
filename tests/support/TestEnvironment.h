#pragma once

// What every test program sets before its application starts: the offscreen
// platform unless another is asked for, and Qt's settings in a folder of the
// run, so that no test reads or writes the user's own.
#include <QStandardPaths>
#include <QTemporaryDir>

class TestEnvironment {
public:
    TestEnvironment()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }

private:
    QTemporaryDir config_;
};
