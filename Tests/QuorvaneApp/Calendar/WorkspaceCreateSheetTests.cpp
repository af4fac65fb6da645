/*
 * Tests the create-desktop form on its own. openAgain builds it over the harness's model with a
 * close callback and an onRefused hook that records alert messages. Each test types a name, picks
 * a type and timer options, and submits with Create or with Return in the name field. It then
 * reads the stored document: type, timer, clear mode, drain target, hotkey, carousel and the
 * shortcut-hint flag. withHomes adds desktops that show which ones count as homes for auto-move.
 * Several tests also compare the harness's changes count to show when the document was written.
 */
#include "Calendar/SheetHarness.h"
#include "Calendar/WorkspaceCreateSheet.h"
#include "Shared/Style.h"
#include "Triggers/KeyRecorder.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace quorvane;
using namespace quorvane::test;

namespace {

struct CreateSheet : SheetHarness {
    int closed = 0;
    // Messages handed to onRefused; a name error shown beside the field must leave this empty.
    std::vector<QString> refused;
    std::unique_ptr<WorkspaceCreateSheet> sheet;

    // open() starts the document and then builds the form; openAgain alone rebuilds the form over
    // the same model, as the hint test does after a reload.
    void open(const Config &config = document())
    {
        start(config);
        openAgain();
    }
    void openAgain()
    {
        // Replacing the pointer destroys the previous form, and every form bumps the same close
        // counter.
        sheet = std::make_unique<WorkspaceCreateSheet>(*model, [this] { ++closed; });
        sheet->onRefused = [this](const QString &message) { refused.push_back(message); };
        sheet->show();
        sheet->activateWindow();
        // ASSERT in a void helper only leaves this function, so a form that never activates shows
        // up as further failures.
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    }
    template <class T>
    T *get(const char *name)
    {
        return child<T>(sheet.get(), name);
    }
    void click(const char *name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    void setDays(const char *name, int days)
    {
        auto *spin = get<QSpinBox>(name);
        spin->setFocus();
        spin->selectAll();
        // The text is selected first so the typed number replaces it; a number past the range is
        // held back, as the 400 case checks.
        QTest::keyClicks(spin, QString::number(days));
    }
    qreal opacity(const char *name)
    {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(get<QWidget>(name)->graphicsEffect());
        // A row without an opacity effect reads as fully opaque, 1.0.
        return effect ? effect->opacity() : 1.0;
    }
    void returnInName() { QTest::keyClick(get<NameField>("name"), Qt::Key_Return); }
};

Config withHomes()
{
    Config config = SheetHarness::document();
    Workspace shots = Workspace::make(QStringLiteral("Shots"));
    Workspace scratch = Workspace::make(QStringLiteral("Scratch"));
    scratch.type = WorkspaceType::temporary;
    Workspace archived = Workspace::make(QStringLiteral("Old"));
    archived.state = WorkspaceState::archivedUnsorted;
    // Inserting before the last entry keeps the blank workspace at the end (the first test shows
    // it last), and Shots becomes the screenshots desktop.
    config.workspaces.insert(config.workspaces.end() - 1,
                             {shots, scratch, archived, Workspace::make(QStringLiteral("Studio"))});
    config.settings.screenshotsWorkspace = QStringLiteral("Shots");
    return config;
}

} // namespace

TEST_F(CreateSheet, BlankNamesCreateNothingAndSurroundingBlanksAreTrimmed)
{
    open();
    auto *create = get<QPushButton>("create");
    EXPECT_FALSE(create->isEnabled());
    // A name of blanks only keeps Create disabled, and Return then writes nothing and doesn't
    // close.
    type(sheet.get(), QStringLiteral(" \t  "));
    EXPECT_FALSE(create->isEnabled());
    returnInName();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(closed, 0);

    // Trailing blanks are trimmed: "Work  " is stored as Work, permanent, with no timer or hotkey,
    // just ahead of the blank workspace.
    type(sheet.get(), QStringLiteral("Work  "));
    EXPECT_TRUE(create->isEnabled());
    click("create");
    EXPECT_EQ(closed, 1);
    const auto work = storedWorkspace(QStringLiteral("Work"));
    ASSERT_TRUE(work);
    EXPECT_EQ(work->type, WorkspaceType::permanent);
    EXPECT_FALSE(work->timer);
    EXPECT_FALSE(work->hotkey);
    QStringList names;
    for (const Workspace &w : stored().workspaces)
        names << w.name;
    EXPECT_EQ(names, (QStringList{"Default", "Work", Config::blankWorkspaceName}));
}

TEST_F(CreateSheet, IdleAfterZeroDaysMovesIntoTheFirstHome)
{
    open(withHomes());
    // Of the added desktops, Shots is the screenshots one, Scratch is temporary and Old is
    // archived; only Studio joins Default.
    EXPECT_EQ(WorkspaceCreateSheet::homes(model->config()), (QStringList{"Default", "Studio"}));
    click("type.temporary");
    pick(sheet.get(), "autoMove", QStringLiteral("After idle"));
    // The target starts on the first home.
    EXPECT_EQ(get<QComboBox>("moveTarget")->currentText(), "Default");
    EXPECT_TRUE(get<QWidget>("moveTarget")->isVisible());
    // Zero days reads as "same day" rather than a count.
    setDays("moveDays", 0);
    bool sameDay = false;
    for (QLabel *label : sheet->findChildren<QLabel *>())
        sameDay |= label->isVisible() && label->text() == QLatin1String("same day");
    EXPECT_TRUE(sameDay);
    type(sheet.get(), QStringLiteral("Errand"));
    returnInName();
    ASSERT_EQ(closed, 1);
    const auto errand = storedWorkspace(QStringLiteral("Errand"));
    ASSERT_TRUE(errand);
    EXPECT_EQ(errand->type, WorkspaceType::temporary);
    // Idle for 0 days, draining into Default by moving.
    EXPECT_EQ(errand->timer, (ArchiveTimer{ArchiveTimerMode::idle, 0}));
    EXPECT_EQ(errand->drainTarget, QStringLiteral("Default"));
    EXPECT_EQ(errand->clearMode, ClearMode::move);
}

TEST_F(CreateSheet, OneTimerModeAtATimeAndTheTypeKeepsThem)
{
    open(withHomes());
    click("type.temporary");
    pick(sheet.get(), "autoMove", QStringLiteral("After fixed time"));
    // A fixed auto-move dims the auto-archive row to 0.4. Then choosing idle auto-archive sets
    // auto-move back to Never and dims the auto-move row instead.
    EXPECT_DOUBLE_EQ(opacity("autoArchiveRow"), 0.4);
    pick(sheet.get(), "autoArchive", QStringLiteral("After idle"));
    EXPECT_EQ(get<QComboBox>("autoMove")->currentText(), "Never");
    EXPECT_DOUBLE_EQ(opacity("autoMoveRow"), 0.4);
    EXPECT_DOUBLE_EQ(opacity("autoArchiveRow"), 1.0);
    EXPECT_TRUE(get<QWidget>("autoMoveRow")->isVisible());
    EXPECT_FALSE(get<QWidget>("moveDays")->isVisible());
    EXPECT_TRUE(get<QWidget>("archiveDays")->isVisible());
    setDays("archiveDays", 1);
    EXPECT_EQ(get<QSpinBox>("moveDays")->value(), 1) << "both steppers edit one number";
    setDays("archiveDays", 400);
    // A typed 400 must come out as at most 365.
    EXPECT_LE(get<QSpinBox>("archiveDays")->value(), 365);
    setDays("archiveDays", 12);
    // The click at (5,5) hits the box itself; the later check that it is unticked shows it started
    // ticked.
    QTest::mouseClick(get<QCheckBox>("cleanupReminder"), Qt::LeftButton, {}, QPoint(5, 5));

    // Switching to permanent and back keeps the idle mode, the 12 days and the unticked reminder.
    click("type.permanent");
    EXPECT_FALSE(get<QWidget>("autoArchive")->isVisible());
    click("type.temporary");
    EXPECT_EQ(get<QComboBox>("autoArchive")->currentText(), "After idle");
    EXPECT_EQ(get<QSpinBox>("archiveDays")->value(), 12);
    EXPECT_FALSE(get<QCheckBox>("cleanupReminder")->isChecked());

    type(sheet.get(), QStringLiteral("Reading"));
    click("create");
    const auto reading = storedWorkspace(QStringLiteral("Reading"));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->timer, (ArchiveTimer{ArchiveTimerMode::idle, 12}));
    // With auto-move at Never, the timer archives and there is no drain target or cleanup task.
    EXPECT_EQ(reading->clearMode, ClearMode::archive);
    EXPECT_FALSE(reading->drainTarget);
    EXPECT_FALSE(reading->createsCleanupTask);
}

TEST_F(CreateSheet, WithoutAHomeAutoMoveIsOffAndAutoArchiveStillWorks)
{
    Config config = document();
    // With Default made temporary, no desktop is left as a home, so the auto-move row is disabled
    // and a note explains why.
    config.workspaces.front().type = WorkspaceType::temporary;
    open(config);
    click("type.temporary");
    EXPECT_FALSE(get<QWidget>("autoMoveRow")->isEnabled());
    EXPECT_TRUE(get<QWidget>("noHomeNote")->isVisible());
    pick(sheet.get(), "autoArchive", QStringLiteral("After fixed time"));
    type(sheet.get(), QStringLiteral("Trip"));
    returnInName();
    const auto trip = storedWorkspace(QStringLiteral("Trip"));
    ASSERT_TRUE(trip);
    // The day count was never edited, so the stored timer carries 7 days.
    EXPECT_EQ(trip->timer, (ArchiveTimer{ArchiveTimerMode::fixed, 7}));
    EXPECT_EQ(trip->clearMode, ClearMode::archive);
}

TEST_F(CreateSheet, TheCarouselIsCappedAtFour)
{
    Config config = document();
    // Four entries already fill the carousel, so its toggle is disabled and a note says so.
    config.settings.optionClickCarousel = {"A", "B", "C", "D"};
    open(config);
    EXPECT_FALSE(get<QCheckBox>("carousel")->isEnabled());
    EXPECT_TRUE(get<QWidget>("carouselCapNote")->isVisible());

    config.settings.optionClickCarousel = {"A", "B", "C"};
    open(config);
    auto *toggle = get<QCheckBox>("carousel");
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(get<QWidget>("carouselCapNote")->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(5, 5));
    type(sheet.get(), QStringLiteral("Fourth"));
    returnInName();
    // With three entries, ticking the toggle appends the new desktop as the fourth.
    EXPECT_EQ(stored().settings.optionClickCarousel, (QStringList{"A", "B", "C", "Fourth"}));
}

TEST_F(CreateSheet, TheHintShowsOnTheFirstOpeningOnly)
{
    Config config = document();
    config.settings.showShortcutHint = true;
    open(config);
    EXPECT_TRUE(get<QWidget>("shortcutHint")->isVisible());
    // No macOS-only reason: Alt+Shift with a number types no extra characters here.
    EXPECT_EQ(get<QLabel>("shortcutHint")->text(), "Alt+Shift with a number is a good choice, usually free.");
    // The stored flag is cleared as soon as the form opens, while the hint stays shown for this
    // opening.
    EXPECT_FALSE(stored().settings.showShortcutHint);
    EXPECT_TRUE(get<QWidget>("shortcutHint")->isVisible()) << "stays for the whole opening";
    model->reload();
    // After reloading, a new form reads the cleared flag and hides the hint.
    openAgain();
    EXPECT_FALSE(get<QWidget>("shortcutHint")->isVisible());
}

// A session that gives no global shortcuts: the form offers no recorder and no hint, which stays
// for a session that does; the desktop is made without a shortcut.
TEST_F(CreateSheet, WithoutGlobalShortcutsNoShortcutIsOffered)
{
    Config config = document();
    config.settings.showShortcutHint = true;
    start(config);
    // Built by hand so that setShortcutsAvailable(false) takes effect before show.
    sheet = std::make_unique<WorkspaceCreateSheet>(*model, [this] { ++closed; });
    sheet->setShortcutsAvailable(false);
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    EXPECT_FALSE(get<QWidget>("shortcut")->isVisible());
    EXPECT_FALSE(get<QWidget>("shortcutHint")->isVisible());
    EXPECT_TRUE(get<QWidget>("name")->isVisible());
    EXPECT_TRUE(stored().settings.showShortcutHint) << "kept for a session with shortcuts";
    type(sheet.get(), QStringLiteral("Plain"));
    returnInName();
    const auto plain = storedWorkspace(QStringLiteral("Plain"));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->hotkey);
    EXPECT_EQ(closed, 1);
}

TEST_F(CreateSheet, ANameThatCantBeUsedSaysWhyAsTypedAndOtherLetterCaseCreates)
{
    open();
    click("type.temporary");
    auto *error = get<QLabel>("nameError");
    EXPECT_FALSE(error->isVisible());
    // An existing name is refused in the label as it is typed. Create stays disabled, Return
    // neither closes nor alerts, and the name and type are kept.
    type(sheet.get(), QStringLiteral("Default"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "“Default” already exists.");
    EXPECT_EQ(error->palette().color(error->foregroundRole()), Style::errorColor(QApplication::palette()));
    EXPECT_FALSE(get<QPushButton>("create")->isEnabled());
    returnInName();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(refused.empty()) << "said beside the field, not again in an alert";
    EXPECT_EQ(get<NameField>("name")->name(), "Default");
    EXPECT_TRUE(get<QPushButton>("type.temporary")->isChecked());

    auto *field = get<NameField>("name");
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("_x"));
    // A leading underscore gets its own reason.
    EXPECT_EQ(error->text(), "Names can't start with “_” (reserved).");
    field->selectAll();
    // The same name in other letter case is accepted and stored as typed.
    QTest::keyClicks(field, QStringLiteral("default"));
    EXPECT_FALSE(error->isVisible());
    EXPECT_TRUE(get<QPushButton>("create")->isEnabled());
    returnInName();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(storedWorkspace(QStringLiteral("default")));
}

TEST_F(CreateSheet, ReturnInTheNameCreatesExactlyOnceAndAStaleMessageDecidesNothing)
{
    open();
    // A message set before typing must not make Return refuse: exactly one change and one close
    // follow.
    model->setErrorMessage(QStringLiteral("left over from before"));
    type(sheet.get(), QStringLiteral("Once"));
    returnInName();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(model->errorMessage()) << "a second run would have found “Once” taken";
    EXPECT_TRUE(refused.empty());
}

TEST_F(CreateSheet, TheShortcutIsOnlyRememberedUntilCreate)
{
    open();
    auto *recorder = get<KeyRecorderView>("shortcut");
    QTest::mouseClick(recorder, Qt::LeftButton);
    ASSERT_TRUE(recorder->isRecording());
    // Recording Alt+Shift+5 gives the recorder a spec but writes nothing to the document.
    QTest::keyClick(recorder, Qt::Key_5, Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_TRUE(recorder->spec());
    EXPECT_EQ(changes, 0);
    QTest::mouseClick(recorder, Qt::LeftButton);
    QTest::keyClick(recorder, Qt::Key_Escape); // the recorder's, not the form's Cancel
    EXPECT_EQ(closed, 0);
    type(sheet.get(), QStringLiteral("Keyed"));
    returnInName();
    const auto keyed = storedWorkspace(QStringLiteral("Keyed"));
    ASSERT_TRUE(keyed);
    // Whatever spec the recorder holds at Create becomes the hotkey.
    EXPECT_EQ(keyed->hotkey, recorder->spec());
}

TEST_F(CreateSheet, APublishedDocumentUpdatesTheChoicesAndKeepsTheEntries)
{
    open(withHomes());
    type(sheet.get(), QStringLiteral("Draft"));
    click("type.temporary");
    pick(sheet.get(), "autoMove", QStringLiteral("After idle"));
    pick(sheet.get(), "moveTarget", QStringLiteral("Studio"));

    // Adds Garden before the blank workspace, fills the carousel to four and sets an accent, all
    // saved behind the open form.
    Config changed = stored();
    changed.workspaces.insert(changed.workspaces.end() - 1, Workspace::make(QStringLiteral("Garden")));
    changed.settings.optionClickCarousel = {"A", "B", "C", "D"};
    changed.settings.appearance.accentHex = QStringLiteral("#7E9B78");
    store.saveConfig(changed);
    // The file is read right after saving, so any write by the form during the reload would show
    // up as a difference.
    const QByteArray before = readFile(paths.config());
    model->reload();

    auto *targets = get<QComboBox>("moveTarget");
    QStringList listed;
    for (int i = 0; i < targets->count(); ++i)
        listed << targets->itemText(i);
    // Garden joins the targets as a new home while Studio stays picked, and the typed name and
    // auto-move choice survive the reload.
    EXPECT_EQ(listed, (QStringList{"Default", "Studio", "Garden"}));
    EXPECT_EQ(targets->currentText(), "Studio");
    EXPECT_EQ(get<NameField>("name")->name(), "Draft");
    EXPECT_EQ(get<QComboBox>("autoMove")->currentText(), "After idle");
    EXPECT_FALSE(get<QCheckBox>("carousel")->isEnabled());
    EXPECT_EQ(sheet->palette().color(QPalette::Highlight), QColor(0x7E, 0x9B, 0x78));
    EXPECT_EQ(readFile(paths.config()), before) << "the form wrote to the document";
    EXPECT_EQ(changes, 0);
}
