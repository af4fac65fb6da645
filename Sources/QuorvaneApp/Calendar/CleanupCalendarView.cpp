/*
 * Builds a month calendar with a header, a row of weekday labels and a CalendarGridView, and can
 * set a CalendarDaySidebar beside it behind a vertical divider. The header holds a bold month
 * title and Today, previous and next buttons. All the view's state is the anchor date, which picks
 * the shown month, and an optional selected day. The header buttons and the grid's day callback
 * change that state and then call refresh. refresh rewrites the title, weekday labels, grid and
 * sidebar from the state and the default locale. A day can be selected only when the sidebar is
 * shown.
 */
#include "Calendar/CleanupCalendarView.h"

#include "Calendar/CalendarDaySidebar.h"
#include "Calendar/CalendarGridView.h"
#include "Calendar/FadedLabel.h"
#include "Calendar/MonthGrid.h"
#include "Shared/SymbolIcon.h"
#include "Shared/WheelGuard.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane {

namespace {

// Makes a header button that takes focus by Tab only and carries the given object name; the caller
// sets its text or icon.
QPushButton *headerButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

CleanupCalendarView::CleanupCalendarView(CalendarModel &model, Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_title(new QLabel(this))
    , m_grid(new CalendarGridView(model, options.rows, options.rowHeight, this))
{
    // The day panel's date pickers change only when the user is in them.
    new WheelGuard(this);
    // The column holds the header, the weekday row and the grid. It becomes either the widget's
    // own layout or the layout of a left-hand container beside the sidebar.
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);

    auto *header = new QHBoxLayout;
    m_title->setObjectName(QStringLiteral("monthTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    header->addWidget(m_title);
    header->addStretch(1);
    QPushButton *today = headerButton(QStringLiteral("today"), this);
    today->setText(QCoreApplication::translate("CleanupCalendarView", "Today"));
    QPushButton *previous = headerButton(QStringLiteral("previousMonth"), this);
    SymbolIcon::apply(previous, QStringLiteral("chevron.left"));
    QPushButton *next = headerButton(QStringLiteral("nextMonth"), this);
    SymbolIcon::apply(next, QStringLiteral("chevron.right"));
    header->addWidget(today);
    header->addWidget(previous);
    header->addWidget(next);
    connect(today, &QPushButton::clicked, this, [this] { showToday(); });
    connect(previous, &QPushButton::clicked, this, [this] { shiftMonth(-1); });
    connect(next, &QPushButton::clicked, this, [this] { shiftMonth(1); });
    column->addLayout(header);

    auto *weekdays = new QHBoxLayout;
    weekdays->setSpacing(0);
    // Seven labels start empty, one per grid column. refresh fills them so that they follow the
    // locale's first day of the week.
    for (int i = 0; i < 7; ++i) {
        auto *label = new FadedLabel(QString(), 0.55, 0.8, this);
        label->setAlignment(Qt::AlignCenter);
        weekdays->addWidget(label, 1);
        m_weekdays << label;
    }
    column->addLayout(weekdays);

    m_grid->setInteractive(options.interactive);
    // A day is selectable only when a sidebar exists to show it; whether the grid is interactive
    // is a separate option.
    m_grid->setSelectable(options.showsSidebar);
    m_grid->onSelectDay = [this](const QDate &day) { selectDay(day); };
    column->addWidget(m_grid);

    if (options.showsSidebar) {
        // Passing this makes the row the widget's layout. The column then goes into a container
        // whose minimum width keeps the grid from being squeezed by the sidebar.
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 10);
        row->setSpacing(14);
        auto *calendar = new QWidget(this);
        calendar->setMinimumWidth(300);
        calendar->setLayout(column);
        row->addWidget(calendar, 1, Qt::AlignTop);
        auto *divider = new QFrame(this);
        divider->setFrameShape(QFrame::VLine);
        divider->setFrameShadow(QFrame::Plain);
        divider->setEnabled(false);
        row->addWidget(divider);
        m_sidebar = new CalendarDaySidebar(model, this);
        row->addWidget(m_sidebar);
    } else {
        // With no outer row to supply margins, the column carries them itself.
        column->setContentsMargins(16, 12, 16, 6);
        setLayout(column);
    }
    // Fills the title, weekday labels and grid before the view is first shown.
    refresh();
}

void CleanupCalendarView::shiftMonth(int delta)
{
    // MonthGrid does the month arithmetic: a delta of -1 moves the anchor one month back and 1
    // moves it one month on.
    m_anchor = MonthGrid::shiftMonth(m_anchor, delta);
    refresh();
}

void CleanupCalendarView::showToday()
{
    // Returns to the current month and leaves any selected day as it is.
    m_anchor = QDate::currentDate();
    refresh();
}

void CleanupCalendarView::selectDay(const QDate &day)
{
    // Without a sidebar a selection would have nowhere to show, so the grid's callback is ignored.
    if (!m_options.showsSidebar)
        return;
    m_selected = day;
    refresh();
}

void CleanupCalendarView::refresh()
{
    // A default-constructed QLocale is the application's default locale, so the title and weekday
    // symbols follow it.
    const QLocale locale;
    m_title->setText(MonthGrid::monthTitle(m_anchor, locale));
    // The symbols start at the locale's first weekday. value(i) gives an empty string if fewer
    // than seven come back.
    const QStringList symbols = MonthGrid::weekdaySymbols(locale, locale.firstDayOfWeek());
    for (int i = 0; i < m_weekdays.size(); ++i)
        m_weekdays[i]->setText(symbols.value(i));
    m_grid->setMonth(m_anchor);
    m_grid->setSelectedDay(m_selected);
    // m_sidebar is set only in the sidebar layout. With nothing selected, the sidebar shows today.
    if (m_sidebar)
        m_sidebar->setDay(m_selected.value_or(QDate::currentDate()));
}

} // namespace quorvane
