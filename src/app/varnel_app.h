#pragma once

#include <QApplication>

namespace varnel {

// The application: reads the command line, makes the backend (real boxes,
// or simulated ones with --simulate), and runs the main window modally.
class VarnelApp : public QApplication {
    Q_OBJECT

public:
    VarnelApp(int& argc, char** argv);

    // Returns the process's exit status.
    int Run();
};

}  // namespace varnel
