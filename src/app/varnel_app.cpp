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

int VarnelApp::Run(HidBackend& backend)
{
    MessageBoxSink messages;
    MainWindow window(backend, messages);
    window.exec();
    return 0;
}

}  // namespace varnel
