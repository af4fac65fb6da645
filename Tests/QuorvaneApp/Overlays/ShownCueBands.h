#pragma once

// The desktop cue's bands as the desktop sees them: the shown top-level windows that bear the
// cue's title, whoever owns the overlay (windowOpacity() reads the opacity each was given).
#include "Overlays/DesktopCueOverlay.h"
#include "Windows/WindowLevel.h"

#include <QApplication>
#include <QWidget>

#include <vector>

namespace quorvane::test {

inline std::vector<QWidget *> shownCueBands()
{
    std::vector<QWidget *> bands;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == DesktopCueOverlay::bandTitle)
            bands.push_back(window);
    }
    return bands;
}

} // namespace quorvane::test
