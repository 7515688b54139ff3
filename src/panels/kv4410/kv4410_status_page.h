#pragma once

#include <vector>

#include "pagelogic/kv4410/kv4410_texts.h"
#include "panels/shared/status_page.h"

namespace varnel {

// The KV4410 status page: on every opening it reads the status, checks that
// the box takes commands, restores the box's name, and shows the status.
class Kv4410StatusPage : public StatusPageBase {
    Q_OBJECT

public:
    Kv4410StatusPage(PanelContext& context, QWidget& parent);

private:
    void ShowStatus();
    void OnSave();

    std::vector<ValueField<Kv4410StatusTexts>> fields_;
};

}  // namespace varnel
