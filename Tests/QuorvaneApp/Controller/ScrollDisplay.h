#pragma once

// What the scroll display shows on the screen, found as the user sees it: the name in the middle
// of the visible panel; empty while none is shown.
#include "Triggers/ScrollCycleHUD.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace quorvane::test {

inline QString scrollDisplayShows()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const QList<QLabel *> rows = window->findChildren<QLabel *>();
        if (window->windowTitle() == ScrollCycleHUD::panelTitle && window->isVisible() && rows.size() == 3)
            return rows[1]->text();
    }
    return {};
}

} // namespace quorvane::test
