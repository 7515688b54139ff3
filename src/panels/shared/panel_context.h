#pragma once

#include "controls/dpi_scale.h"
#include "controls/message_sink.h"
#include "link/device_link.h"

namespace varnel {

// What the main window hands to a panel and its pages: the link state it
// owns, the screen's scaling, and where messages go.
struct PanelContext {
    DeviceLink& link;
    DpiScale scale;
    MessageSink& messages;
};

}  // namespace varnel
