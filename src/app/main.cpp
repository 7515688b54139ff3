#include <memory>

#include "app/startup.h"
#include "app/varnel_app.h"

int main(int argc, char** argv)
{
    varnel::Startup startup = varnel::ReadCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&startup)) {
        return *status;
    }
    const std::unique_ptr<varnel::HidBackend> backend = std::move(std::get<0>(startup));
    // Geometry follows the screen's dots per inch by the program's own rule.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    varnel::VarnelApp app(argc, argv);
    return app.Run(*backend);
}
