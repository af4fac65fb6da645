/*
 * Builds the floating prompt that offers to move the application into the user's programs folder.
 * It is a panel window holding one view whose two callbacks carry the user's answer. The move
 * callback is passed through unchanged. The decline callback runs the caller's handler and then
 * closes the panel. The panel's close hook forwards to the controller's onClose.
 */
#include "Install/MoveToApplicationsWindowController.h"

#include "Install/MoveToApplicationsView.h"
#include "Shared/SheetPanelWindow.h"
#include "Windows/WindowLevel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvane {

MoveToApplicationsWindowController::MoveToApplicationsWindowController(InstallLocation::Situation situation,
                                                                       const QString &sourceFolderName,
                                                                       std::function<void()> onMove,
                                                                       std::function<void()> onDecline)
    : m_situation(situation)
    , m_window(new SheetPanelWindow)
{
    auto *panel = static_cast<SheetPanelWindow *>(m_window.get());
    panel->setWindowTitle(QCoreApplication::translate("MoveToApplicationsWindowController", "Move Quorvane into your own programs folder (~/.local/bin)?"));
    applyWindowLevel(panel, WindowLevel::floating, WindowBehaviour{false, true, false});
    panel->resize(width, height);
    // Declining closes the prompt; the window outlives any controller that let it go.
    QPointer<QWidget> window(panel);
    m_view = new MoveToApplicationsView(
        sourceFolderName, std::move(onMove),
        [window, onDecline = std::move(onDecline)] {
            if (onDecline)
                onDecline();
            if (window)
                window->close();
        },
        panel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setLeastHeight(height);
    // The panel keeps the default height unless the view needs more, in which case it takes the
    // view's minimum.
    panel->resize(width, std::max(height, m_view->minimumHeight()));
    panel->centre();
    m_window->onClose = [this] {
        // A copy: the owner may release this controller from inside it.
        if (const std::function<void()> closed = onClose)
            closed();
    };
}

} // namespace quorvane
