/*
 * Sets the application name and icon, then runs the main window modally over the chosen backend,
 * with the watcher made after the window exists; Run always returns 0.
 */
#include "app/varnel_app.h"

#include <QIcon>

#include "app/main_window.h"
#include "controls/message_sink.h"

namespace varnel {

VarnelApp::VarnelApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("varnel");
    setWindowIcon(QIcon(":/icon_128.png"));
}

int VarnelApp::Run(const PanelBoxes& boxes)
{
    MessageBoxSink messages;
    MainWindow window(*boxes.backend, messages);
    const std::unique_ptr<BoxWatcher> watcher = boxes.makeWatcher();
    window.Watch(*watcher);
    window.exec();
    return 0;
}

}  // namespace varnel
