#include "app/startup.h"
#include "app/varnel_app.h"

int main(int argc, char** argv)
{
    varnel::Startup startup = varnel::ReadCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&startup)) {
        return *status;
    }
    const varnel::PanelBoxes boxes = std::move(std::get<varnel::PanelBoxes>(startup));
    // Geometry follows the screen's dots per inch by the program's own rule.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    varnel::VarnelApp app(argc, argv);
    return app.Run(boxes);
}
