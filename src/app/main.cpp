#include "app/varnel_app.h"

int main(int argc, char** argv)
{
    // Geometry follows the screen's dots per inch by the program's own rule.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    varnel::VarnelApp app(argc, argv);
    return app.Run();
}
