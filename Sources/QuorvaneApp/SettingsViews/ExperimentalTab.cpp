/*
 * Builds the experimental settings page: a chooser for the archive folder and a
 * workspace-following section, both kept in step with SettingsModel. Every model change runs
 * refresh, which syncs the follow toggle and calls showSpaces. While the page is shown, a
 * scheduler poll calls refreshSpaces at refreshInterval to re-read the active space and the space
 * count. showSpaces then rebuilds the binding rows, which are kept by desktop name. Turning
 * following on goes through an EpilepsyWarningSheet held in m_sheet, and the destructor cancels
 * the poll and dismisses any open sheet.
 */
#include "SettingsViews/ExperimentalTab.h"

#include "Settings/SettingsModel.h"
#include "SettingsViews/EpilepsyWarningSheet.h"
#include "SettingsViews/SettingRow.h"
#include "SettingsViews/SpaceBindingRow.h"
#include "SettingsViews/TabChain.h"
#include "Shared/Style.h"
#include "Shared/SymbolIcon.h"
#include "Windows/Dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

namespace quorvane {

namespace {

// A checkbox with no text of its own; its title is the SettingRow it is placed in.
QCheckBox *toggle(QWidget *parent)
{
    auto *box = new QCheckBox(parent);
    box->setText(QString());
    return box;
}

// Wrapped plain-text callout at 92% of the label's current font size, so 13 pt becomes 11.96 pt;
// plain text keeps translated strings from being read as markup.
void makeCallout(QLabel *label)
{
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.92);
    label->setFont(font);
}

// A callout dimmed through the placeholder-text palette role.
QLabel *secondaryText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    makeCallout(label);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A symbol beside a callout text.
QWidget *symbolLine(const QString &symbol, QLabel *text, QWidget *parent)
{
    // Takes ownership of the text label by reparenting it into the new row widget.
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(6);
    // Top alignment keeps the symbol beside the first line when the text wraps.
    row->addWidget(SymbolIcon::label(symbol, 14, box), 0, Qt::AlignTop);
    text->setParent(box);
    row->addWidget(text, 1);
    return box;
}

} // namespace

// m_spacesBox and m_following are created before the widgets that use them as parents.
ExperimentalTab::ExperimentalTab(const SettingsContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_spaces(context.services.spaces)
    , m_unavailable(nullptr)
    , m_spacesBox(new QWidget(this))
    , m_follow(toggle(m_spacesBox))
    , m_following(new QWidget(m_spacesBox))
    , m_description(new QLabel(m_following))
    , m_noDesktops(nullptr)
    , m_rowsColumn(nullptr)
{
    setObjectName(QStringLiteral("experimental"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 16);
    column->setSpacing(6);
    SettingsModel &model = context.model;

    column->addWidget(secondaryText(tr("Early features with rough edges still being sanded."), this));

    column->addWidget(makeSectionHeader(tr("Archive location"), this));
    auto *choose = new QPushButton(tr("Choose…"), this);
    column->addWidget(new SettingRow(tr("Choose custom archive placement"),
                                     tr("Must be on the same disk as your home directory."),
                                     QStringLiteral("archivebox"), choose, this));
    connect(choose, &QPushButton::clicked, this, &ExperimentalTab::chooseArchiveRoot);

    column->addWidget(makeSectionHeader(tr("Workspaces"), this));
    auto *explanation = new QLabel(tr("Quorvane can't read workspaces on this desktop, so "
                                      "workspace-following is unavailable. Everything else works normally."),
                                   this);
    makeCallout(explanation);
    // Shown instead of m_spacesBox whenever the spaces service is missing or reports itself
    // unavailable (see showSpaces).
    m_unavailable = symbolLine(QStringLiteral("exclamationmark.triangle.fill"), explanation, this);
    // Finds both the symbol label and the explanation, so both take the warning tone.
    for (QWidget *part : m_unavailable->findChildren<QLabel *>())
        Style::setStatusTone(part, StatusTone::warning);
    column->addWidget(m_unavailable);

    auto *spaces = new QVBoxLayout(m_spacesBox);
    spaces->setContentsMargins(0, 0, 0, 0);
    spaces->setSpacing(6);
    spaces->addWidget(new SettingRow(
        tr("Follow workspaces"),
        tr("Bind desktops to workspaces below. Switching to a bound workspace — from the workspace "
           "switcher or with its shortcut — then switches Quorvane to its desktop. The system shows one "
           "shared desktop across workspaces, so the files follow you a moment after the switch lands."),
        QStringLiteral("rectangle.on.rectangle.angled"), m_follow, m_spacesBox));
    // clicked fires only on user interaction, so setting the check state from the model does not
    // call setFollow.
    connect(m_follow, &QCheckBox::clicked, this, &ExperimentalTab::setFollow);

    auto *following = new QVBoxLayout(m_following);
    following->setContentsMargins(0, 0, 0, 0);
    following->setSpacing(12);
    makeCallout(m_description);
    m_description->setForegroundRole(QPalette::PlaceholderText);
    following->addWidget(symbolLine(QStringLiteral("location"), m_description, m_following));
    auto *bindings = new QLabel(tr("Bindings"), m_following);
    QFont headline = bindings->font();
    headline.setPointSizeF(headline.pointSizeF() * 1.1);
    headline.setWeight(QFont::Medium);
    bindings->setFont(headline);
    following->addWidget(bindings);
    m_noDesktops = secondaryText(tr("Create a desktop first, then bind it to a workspace."), m_following);
    following->addWidget(m_noDesktops);
    // Has no parent of its own; addLayout below adopts it. showSpaces refills it on each pass.
    m_rowsColumn = new QVBoxLayout;
    m_rowsColumn->setSpacing(12);
    following->addLayout(m_rowsColumn);
    following->addWidget(secondaryText(
        tr("Go to the workspace you want, then click “Bind”. A workspace holds one desktop — binding again "
           "moves it. “Workspace missing” means the workspace was deleted; rebind or unbind in this case."),
        m_following));
    spaces->addWidget(m_following);
    column->addWidget(m_spacesBox);
    column->addStretch(1);

    // Runs refresh now as well, so the page starts out matching the stored settings.
    connect(&model, &SettingsModel::changed, this, &ExperimentalTab::refresh);
    refresh();
}

ExperimentalTab::~ExperimentalTab()
{
    // The poll callback captures this, so it has to be cancelled before the tab is gone.
    if (m_poll)
        m_context.services.scheduler->cancel(*m_poll);
    if (m_sheet)
        m_context.services.dialogs->dismissForm(m_sheet);
}

// Tried in order: an unreadable or non-user space, then a name, then a number. For example, number
// 2 of 4 spaces gives "You're on workspace 2 of 4.", with both numbers formatted for the locale.
QString ExperimentalTab::currentSpaceDescription(const std::optional<SpaceInfo> &current, int spaceCount)
{
    if (!current || !current->isUser)
        return tr("Can't read the current workspace right now.");
    if (current->name)
        return tr("You're on workspace %1.").arg(*current->name);
    if (!current->number)
        return tr("You're on an unrecognised workspace.");
    return tr("You're on workspace %L1 of %L2.").arg(*current->number).arg(spaceCount);
}

// Returns nullptr when no desktop of that name has a row.
SpaceBindingRow *ExperimentalTab::bindingRow(const QString &name) const
{
    const auto it = m_rows.find(name);
    return it == m_rows.end() ? nullptr : it->second;
}

void ExperimentalTab::refresh()
{
    const AppSettings &settings = m_context.model.config().settings;
    {
        // Keeps the programmatic setChecked from emitting the box's signals.
        const QSignalBlocker blockFollow(m_follow);
        m_follow->setChecked(settings.followSpaces);
    }
    showSpaces();
}

void ExperimentalTab::refreshSpaces()
{
    // Without a spaces service there is no current space and the count is 0.
    m_current = m_spaces ? m_spaces->activeSpace() : std::nullopt;
    m_spaceCount = m_spaces ? int(m_spaces->userSpaceIdentities().size()) : 0;
    showSpaces();
}

void ExperimentalTab::showSpaces()
{
    m_available = m_spaces && m_spaces->available();
    m_unavailable->setVisible(!m_available);
    m_spacesBox->setVisible(m_available);
    // Leaves the existing rows untouched while the service is unavailable.
    if (!m_available)
        return;
    const Config &config = m_context.model.config();
    m_following->setVisible(config.settings.followSpaces);
    m_description->setText(currentSpaceDescription(m_current, m_spaceCount));

    // Rows are kept by desktop name and laid out again in stored order.
    const std::vector<Workspace> live = config.liveWorkspaces();
    bool rowsChanged = false;
    std::set<QString> names;
    for (const Workspace &w : live)
        names.insert(w.name);
    // Deletes the rows of desktops that are no longer live.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (names.count(it->first)) {
            ++it;
            continue;
        }
        delete it->second;
        it = m_rows.erase(it);
        rowsChanged = true;
    }
    // Removes only the layout items; the row widgets survive in m_rows and are added again below
    // in stored order.
    while (m_rowsColumn->count() > 0)
        delete m_rowsColumn->takeAt(0);
    for (std::size_t i = 0; i < live.size(); ++i) {
        const Workspace &desktop = live[i];
        // operator[] inserts a null entry for a new name, and it is filled in just below.
        SpaceBindingRow *&row = m_rows[desktop.name];
        if (!row) {
            const QString name = desktop.name;
            // Each callback captures its own copy of the name, so a row always binds or unbinds
            // its own desktop.
            row = new SpaceBindingRow(
                name, [this, name] { bind(name); },
                [this, name] { m_context.model.setSpaceBinding(name, std::nullopt); }, m_following);
            rowsChanged = true;
        }
        m_rowsColumn->addWidget(row);
        // Every row except the first draws a divider above it.
        row->setDividerShown(i > 0);
        // m_spaces is non-null here because m_available required it.
        row->update(desktop, m_current, *m_spaces);
    }
    m_noDesktops->setVisible(live.empty());
    // The tab order is rebuilt only when rows were created or deleted.
    if (rowsChanged)
        chainTabsInVisualOrder(this);
}

// Nothing is bound when the fresh read finds no user space.
void ExperimentalTab::bind(const QString &name)
{
    // The Space on screen at the click, not the one of the last poll.
    refreshSpaces();
    if (m_current && m_current->isUser)
        m_context.model.setSpaceBinding(name, m_current->identity);
}

// Turning following off applies at once. Turning it on opens the warning sheet, and only its
// confirm button stores true.
void ExperimentalTab::setFollow(bool on)
{
    SettingsModel &model = m_context.model;
    if (!on) {
        model.setFollowSpaces(false);
        return;
    }
    // Turning it on only asks; the toggle keeps showing the stored value meanwhile.
    {
        const QSignalBlocker block(m_follow);
        m_follow->setChecked(model.config().settings.followSpaces);
    }
    // A click while a sheet is already open does not stack a second one.
    if (m_sheet)
        return;
    // The sheet callbacks may run after this tab is destroyed, so they check the guarded pointer
    // first.
    QPointer<ExperimentalTab> self(this);
    auto *sheet = new EpilepsyWarningSheet(
        [self] {
            if (self)
                self->closeSheet();
        },
        [self, &model] {
            // Storing the value emits the model's changed signal, and that signal's refresh ticks
            // the toggle.
            model.setFollowSpaces(true);
            if (self)
                self->closeSheet();
        });
    m_sheet = sheet;
    // When the form ends, however it was closed, m_sheet is cleared so a later click can open a
    // new sheet.
    m_context.services.dialogs->presentForm(window(), sheet, [self] {
        if (self)
            self->m_sheet = nullptr;
    });
}

void ExperimentalTab::closeSheet()
{
    if (m_sheet)
        m_context.services.dialogs->dismissForm(m_sheet);
}

// The chooser starts in the custom archive root if one is set, otherwise in the default root. A
// cancelled or empty choice changes nothing.
void ExperimentalTab::chooseArchiveRoot()
{
    SettingsModel &model = m_context.model;
    const std::optional<QString> &root = model.config().settings.archiveRoot;
    ChooserOptions options;
    options.title = tr("Choose the archive folder");
    options.directory = root ? *root : model.paths().defaultArchiveRoot();
    options.acceptLabel = tr("Use Folder");
    m_context.services.dialogs->chooseFolder(window(), options, [&model](std::optional<QString> folder) {
        if (folder && !folder->isEmpty())
            model.setArchiveRoot(*folder);
    });
}

void ExperimentalTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Repeated show events do not start a second timer. The first read runs at once rather than
    // one interval later.
    if (!m_poll) {
        refreshSpaces();
        m_poll = m_context.services.scheduler->every(refreshInterval, [this] { refreshSpaces(); });
    }
}

void ExperimentalTab::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Resetting m_poll lets the next show start polling again.
    if (m_poll)
        m_context.services.scheduler->cancel(*m_poll);
    m_poll.reset();
}

} // namespace quorvane
