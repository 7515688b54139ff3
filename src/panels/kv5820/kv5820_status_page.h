#pragma once

#include <vector>

#include "pagelogic/kv5820/kv5820_texts.h"
#include "panels/shared/status_page.h"

namespace varnel {

// The KV5820 status page: on every opening it reads the status, checks that
// the box takes commands, restores the box's name, and shows the status.
class Kv5820StatusPage : public StatusPageBase {
    Q_OBJECT

public:
    Kv5820StatusPage(PanelContext& context, QWidget& parent);

private:
    void ShowStatus();
    void OnSave();

    std::vector<ValueField<Kv5820StatusTexts>> fields_;
};

}  // namespace varnel
