/*
 * Owns a SheetPanelWindow that hosts a WorkspaceCreateSheet for making a new desktop, and shows
 * the model's refusal messages in a dialog. The constructor applies the document's appearance
 * theme and wraps the sheet in a rounded SheetBackdrop. It also fixes the window's size to its
 * layout, so the window follows the form as the form changes. The sheet's close callback closes
 * the window, and the window's close is forwarded to onClose. showWindow brings the window forward
 * and focuses the name field. The placement helpers work in a flipped coordinate space.
 */
#include "Calendar/CreateWorkspaceWindowController.h"

#include "Calendar/NameField.h"
#include "Calendar/WorkspaceCreateSheet.h"
#include "Shared/Log.h"
#include "Shared/ScreenCoordinates.h"
#include "Shared/SheetBackdrop.h"
#include "Shared/Style.h"
#include "Shared/Theme.h"
#include "Windows/Dialogs.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvane {

CreateWorkspaceWindowController::CreateWorkspaceWindowController(CalendarModel &model, Dialogs &dialogs,
                                                                 const CompositorProbe *compositor)
    : m_model(model)
    , m_dialogs(dialogs)
    , m_window(new SheetPanelWindow(compositor))
{
    // m_window owns the window; this raw pointer is only for wiring up the widgets.
    SheetPanelWindow *window = m_window.get();
    window->setWindowTitle(QCoreApplication::translate("CreateWorkspaceWindowController", "New desktop"));
    // The theme follows the appearance setting as it stands when the window is built.
    Theme::shared().apply(model.config().settings.appearance);

    auto *backdrop = new SheetBackdrop;
    backdrop->setCornerRadius(cornerRadius);
    backdrop->setStrokeOpacity(strokeOpacity);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(backdrop);
    auto *inner = new QVBoxLayout(backdrop);
    inner->setContentsMargins(0, 0, 0, 0);

    // The guarded pointer turns the sheet's close request into a no-op if the window has already
    // been destroyed.
    QPointer<SheetPanelWindow> weakWindow(window);
    m_sheet = new WorkspaceCreateSheet(model, [weakWindow] {
        if (weakWindow)
            weakWindow->close();
    });
    // Refusals are shown by this controller as a dialog over its window.
    m_sheet->onRefused = [this](const QString &message) { presentRefusal(message); };
    inner->addWidget(m_sheet);
    // Sized to the form, and fitted again when the form grows or shrinks.
    m_sheet->setFixedWidth(std::max(width, m_sheet->width()));
    // SetFixedSize gives the window its layout's size hint and refits it whenever that hint
    // changes.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // Computes the size now, so the window has it before its first show.
    outer->activate();

    // onClose is read when the window closes, so it may be set after construction.
    window->onClose = [this] {
        if (onClose)
            onClose();
    };
}

CreateWorkspaceWindowController::~CreateWorkspaceWindowController()
{
    // Cleared first, while the sheet still exists, so no refusal reaches this controller while its
    // members are being torn down.
    if (m_sheet)
        m_sheet->onRefused = nullptr;
}

void CreateWorkspaceWindowController::showWindow(QWidget *from)
{
    m_window->show();
    m_window->setOpenedFrom(from);
    m_window->raise();
    m_window->activateWindow();
    // The name field gets focus as soon as the window is active.
    m_sheet->nameField()->setFocus(Qt::ActiveWindowFocusReason);
}

void CreateWorkspaceWindowController::presentRefusal(const QString &message)
{
    // The refusal is logged as well as shown.
    qCCritical(Log::error()).noquote() << QStringLiteral("surfaced to the user: %1").arg(message);
    // The model is guarded because the answer may come after the model is gone. Any button clears
    // the model's error message.
    QPointer<CalendarModel> model(&m_model);
    m_dialogs.ask(m_window.get(), Question{message, {}, {{QCoreApplication::translate("CreateWorkspaceWindowController", "OK"), ButtonRole::normal}}},
                  [model](int) {
                      if (model)
                          model->setErrorMessage(std::nullopt);
                  });
}

// Offsets the window 140 in from the far x edge and 90 in from the far y edge, clamped to the near
// edges. Example: frame (0,0,1440,875) and size 400×300 give (900,485).
QPointF CreateWorkspaceWindowController::nearMenuBarOrigin(const QRectF &visibleFrame, const QSizeF &windowSize)
{
    const qreal minX = visibleFrame.x();
    const qreal minY = visibleFrame.y();
    const qreal maxX = visibleFrame.x() + visibleFrame.width();
    const qreal maxY = visibleFrame.y() + visibleFrame.height();
    return QPointF(std::max(minX, maxX - windowSize.width() - 140), std::max(minY, maxY - windowSize.height() - 90));
}

void CreateWorkspaceWindowController::placeNearMenuBar(QWidget *window)
{
    // Uses the screen under the cursor, then the primary screen, then the first screen listed.
    const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().first();
    if (!screen)
        return; // no screen to place it on, nor to centre it in
    // Converts the frame into the flipped space, places the window there, then converts back.
    // frameGeometry's size includes the window frame.
    const qreal axis = primaryScreenBottom();
    const QSizeF size = window->frameGeometry().size();
    const QRectF visible = flippedRect(QRectF(screen->availableGeometry()), axis);
    const QPointF origin = nearMenuBarOrigin(visible, size);
    const QRectF placed = flippedRect(QRectF(origin, size), axis);
    // Rounded to the nearest whole pixel.
    window->move(std::lround(placed.x()), std::lround(placed.y()));
}

} // namespace quorvane
