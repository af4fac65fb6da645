/*
 * A row of checkable tool buttons in an exclusive QButtonGroup that acts as one choice among ids.
 * A user's click emits chosen with the button's id, while setCurrent changes the shown choice
 * without any signal. shareWidth links controls so that each one reports the widest natural width
 * among them.
 */
#include "SettingsViews/SegmentedControl.h"

#include "Shared/CapsuleStyle.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace quorvane {

SegmentedControl::SegmentedControl(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_group(new QButtonGroup(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_group->setExclusive(true);
    // idClicked comes from a click on a button, so setCurrent never emits chosen.
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedControl::chosen);
}

QToolButton *SegmentedControl::addSegment(const QString &label, int id)
{
    auto *button = new QToolButton(this);
    button->setText(label);
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAccessibleName(label);
    button->setFocusPolicy(Qt::StrongFocus);
    accentSegment(button);
    m_group->addButton(button, id);
    m_layout->addWidget(button);
    return button;
}

void SegmentedControl::setCurrent(int id)
{
    // Blocked so that a change made in code is not reported as a choice.
    const QSignalBlocker blocker(m_group);
    if (QAbstractButton *button = m_group->button(id)) {
        button->setChecked(true);
        return;
    }
    // No segment for the value: none is shown chosen.
    m_group->setExclusive(false);
    for (QAbstractButton *button : m_group->buttons())
        button->setChecked(false);
    m_group->setExclusive(true);
}

// checkedId is -1 when no segment is chosen.
int SegmentedControl::current() const { return m_group->checkedId(); }

QToolButton *SegmentedControl::segment(int id) const { return qobject_cast<QToolButton *>(m_group->button(id)); }

int SegmentedControl::count() const { return int(m_group->buttons().size()); }

void SegmentedControl::shareWidth(const QList<SegmentedControl *> &family)
{
    for (SegmentedControl *control : family) {
        // Each control links to every other member but not to itself, and any earlier family is
        // replaced.
        control->m_family.clear();
        for (SegmentedControl *other : family) {
            if (other != control)
                control->m_family << other;
        }
        control->updateGeometry();
    }
}

QSize SegmentedControl::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    // Measured afresh each time: a font or a language that changes changes it.
    for (const QPointer<SegmentedControl> &other : m_family) {
        // A QPointer lets a deleted member drop out; the others are measured with
        // QWidget::sizeHint, so members do not query each other in turn.
        if (other)
            size.setWidth(std::max(size.width(), other->QWidget::sizeHint().width()));
    }
    return size;
}

QSize SegmentedControl::minimumSizeHint() const
{
    // The width is never below the shared width; the height comes from the base class.
    return {sizeHint().width(), QWidget::minimumSizeHint().height()};
}

} // namespace quorvane
