#pragma once

#include <QApplication>

#include "app/startup.h"

namespace varnel {

// The application: runs the main window modally over the backend the
// command line chose.
class VarnelApp : public QApplication {
    Q_OBJECT

public:
    VarnelApp(int& argc, char** argv);

    // Returns the process's exit status.
    int Run(const PanelBoxes& boxes);
};

}  // namespace varnel
