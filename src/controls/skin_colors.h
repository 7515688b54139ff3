#pragma once

#include <QWidget>

namespace varnel {

// The skin's colour rules. Each sets the palette of one control by its kind,
// as the windows' control-colour answers did; a window applies its rule to
// each control it creates.

// Panels: buttons sit on the charcoal field.
void SkinPanelCtlColor(QWidget& control);

// Pages: edit boxes and lists (their dropped lists too) near-black on white;
// labels and read-only boxes grey on charcoal; sliders, check boxes and radio
// buttons grey text on charcoal, their own parts left as they are drawn.
void SkinPageCtlColor(QWidget& control);

// Applies `rule` to every descendant of `window`.
void ApplyCtlColor(QWidget& window, void (*rule)(QWidget&));

}  // namespace varnel
