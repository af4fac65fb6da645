#pragma once

#include <QObject>

class QWidget;

namespace quorvane {

// The one rule of a window for the wheel: turned over a picker, a slider, a spin box or a
// segmented control that hasn't the keyboard focus, it scrolls what holds the control and never
// changes it; a control with the focus takes the wheel as usual. The controls of the window are
// also kept from taking the focus by the wheel alone. It watches while the window lasts.
class WheelGuard final : public QObject {
public:
    explicit WheelGuard(QWidget *window);

    // The control a wheel over that widget would turn (the widget itself or the control it is
    // part of, such as a spin box's text field), none for a widget that is no control.
    static QWidget *controlAt(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

} // namespace quorvane
