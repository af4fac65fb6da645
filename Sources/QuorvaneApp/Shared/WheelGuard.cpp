#include "Shared/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace quorvane {

namespace {

bool turnsByWheel(const QWidget *widget)
{
    if (qobject_cast<const QScrollBar *>(widget))
        return false;
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget) || widget->inherits("quorvane::SegmentedControl");
}

bool holdsFocus(const QWidget *control)
{
    const QWidget *focused = QApplication::focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

} // namespace

WheelGuard::WheelGuard(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // Wheel events go to the widget under the pointer: only the application sees them all.
    qApp->installEventFilter(this);
}

QWidget *WheelGuard::controlAt(QWidget *widget)
{
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (turnsByWheel(w))
            return w;
        // A list or a page that scrolls itself is no part of a control.
        if (qobject_cast<QAbstractScrollArea *>(w))
            return nullptr;
    }
    return nullptr;
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Polish && type != QEvent::Show)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_window->isAncestorOf(widget))
        return false;
    if (type != QEvent::Wheel) {
        // A control that took the focus by the wheel would then take the wheel too. (A control
        // measured before it joined the window was polished outside it: it shows inside.)
        if (turnsByWheel(widget) && (widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    QWidget *control = controlAt(widget);
    if (!control || holdsFocus(control))
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    wheel->accept();
    QAbstractScrollArea *area = nullptr;
    for (QWidget *w = control->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(w);
    if (!area)
        return true;
    QWidget *viewport = area->viewport();
    const QPointF at = viewport->mapFromGlobal(wheel->globalPosition());
    QWheelEvent page(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                     wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
    QCoreApplication::sendEvent(viewport, &page);
    return true;
}

} // namespace quorvane
