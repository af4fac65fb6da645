#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QToolButton;

namespace quorvane {

// A row of segments of which one is chosen. Each segment is a checkable tool button. Only a
// click reports a choice; setCurrent never does. Controls stacked one under another can share
// one least width, that of the widest of them, so that they come out equally wide at any font
// and in any language; their segments share out the room.
class SegmentedControl : public QWidget {
    Q_OBJECT

public:
    explicit SegmentedControl(QWidget *parent = nullptr);

    // label is shown as given and is the segment's accessible name.
    QToolButton *addSegment(const QString &label, int id);
    void setCurrent(int id);
    int current() const;
    QToolButton *segment(int id) const;
    int count() const;

    // Each control of the family at least as wide as the widest one needs.
    static void shareWidth(const QList<SegmentedControl *> &family);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void chosen(int id);

private:
    QHBoxLayout *m_layout;
    QButtonGroup *m_group;
    QList<QPointer<SegmentedControl>> m_family;
};

} // namespace quorvane
