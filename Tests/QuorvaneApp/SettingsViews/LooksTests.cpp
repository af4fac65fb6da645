// The settings window's looks: every symbol it draws is an icon the application carries, and its
// texts read in the light and the dark theme, measured on the window as drawn.
#include "Calendar/CalendarWindowController.h"
#include "Calendar/CreateWorkspaceWindowController.h"
#include "Calendar/WorkspaceCreateSheet.h"
#include "Controller/StatusMenuModel.h"
#include "SettingsViewHarness.h"
#include "SettingsViews/ColorSwatch.h"
#include "SettingsViews/DetailPane.h"
#include "SettingsViews/SegmentedControl.h"
#include "SettingsViews/SettingRow.h"
#include "SettingsViews/SettingsSection.h"
#include "Shared/FocusRing.h"
#include "Shared/Style.h"
#include "Shared/SymbolIcon.h"
#include "Shared/Theme.h"
#include "Triggers/KeyRecorder.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// The contrast of the text drawn in part of a picture: its commonest colour (the background)
// against the pixel that differs from it most.
double textContrast(const QImage &picture, const QRect &part)
{
    // Alpha is forced to opaque, so pixels that differ only in alpha count as one colour.
    QHash<QRgb, int> counts;
    const QRect area = part.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000];
    // The commonest colour is taken as the background; on a tie, whichever entry QHash yields
    // first wins.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    // Starts at 1, so an area of a single colour, or an empty one, gives 1.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, Style::contrastRatio(QColor(background), QColor(it.key())));
    return best;
}

// The part of the window's picture a widget covers.
QRect within(const QWidget *window, const QWidget *widget)
{
    // The rectangle is in the window's coordinates, so it can index the window's grabbed image;
    // window must be an ancestor of widget.
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

struct Looks : SettingsViewHarness {
    void TearDown() override
    {
        SettingsViewHarness::TearDown();
        // The theme is reset to a default Appearance after the harness has torn down, so the next
        // test starts from it.
        Theme::shared().apply(Appearance{});
    }
    // Picks the look with a click on the Appearance section's segment, as a user would.
    void choose(AppearanceMode mode)
    {
        view->select(SettingsSection::appearance);
        auto *picker = find<SegmentedControl>(QStringLiteral("Appearance"));
        ASSERT_NE(picker, nullptr);
        // segment() takes a segment's value rather than its position, so the segment for mode is
        // the one whose value is int(mode).
        QTest::mouseClick(picker->segment(int(mode)), Qt::LeftButton);
        // The click must have reached the model, not just the control.
        ASSERT_EQ(model->config().settings.appearance.mode, mode);
    }
};

} // namespace

TEST_F(Looks, EverySymbolOfEveryViewAndTheMenuIsAnIconTheApplicationCarries)
{
    // Symbol names are collected from each settings section, the new-desktop window, the calendar
    // window and the status menu, then each must be known to SymbolIcon.
    openWith({"Default", "Work"});
    SettingsView &shell = show();
    QStringList seen;
    for (SettingsSection section : allSettingsSections) {
        shell.select(section);
        QCoreApplication::sendPostedEvents();
        seen << symbol(section);
        for (QObject *object : shell.findChildren<QObject *>())
            if (const QString name = object->property(SymbolIcon::property).toString(); !name.isEmpty())
                seen << name;
    }
    CreateWorkspaceWindowController create(*model, dialogs);
    for (QObject *object : create.window()->findChildren<QObject *>())
        if (const QString name = object->property(SymbolIcon::property).toString(); !name.isEmpty())
            seen << name;
    {
        // Scoped so the calendar controller is destroyed before the deferred deletions below run.
        CalendarWindowController calendar(*model);
        for (QObject *object : calendar.window()->findChildren<QObject *>())
            if (const QString name = object->property(SymbolIcon::property).toString(); !name.isEmpty())
                seen << name;
    }
    // Runs the deletions that were posted, so they do not linger into the menu part of the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMenu menu;
    renderStatusMenu(StatusMenuModel::build(model->config(), true), menu, [](const StatusMenuItem &) {});
    for (QAction *action : menu.actions())
        if (const QString name = action->property(SymbolIcon::property).toString(); !name.isEmpty())
            seen << name;
    seen.removeDuplicates();
    // More than 25 distinct names guards against the collection finding nothing and passing
    // vacuously.
    EXPECT_GT(seen.size(), 25);
    for (const QString &name : seen)
        EXPECT_TRUE(SymbolIcon::known(name)) << qPrintable(name);
    // Also catches names asked for in code paths whose widgets were not found above.
    QStringList unknown = SymbolIcon::unknownAsked();
    unknown.removeAll(QStringLiteral("no.such.symbol")); // the icon tests' own
    EXPECT_TRUE(unknown.isEmpty()) << qPrintable(unknown.join(QLatin1Char(' ')));

    // The desktops in the menu are one exclusive choice.
    int radios = 0;
    for (QAction *action : menu.actions())
        if (action->actionGroup() && action->actionGroup()->isExclusive() && action->isCheckable())
            ++radios;
    // Two exclusive checkable actions, one for each of the test's two desktops.
    EXPECT_EQ(radios, 2);
}

TEST_F(Looks, TheWholeWindowReadsInTheLightAndTheDarkTheme)
{
    openWith({"Default", "Work"});
    SettingsView &shell = show();
    for (AppearanceMode mode : {AppearanceMode::dark, AppearanceMode::light}) {
        choose(mode);
        // Read after the click so it reflects the chosen mode.
        const QPalette palette = QApplication::palette();
        EXPECT_EQ(Style::isDark(palette), mode == AppearanceMode::dark);
        // The window has no palette of its own: the sidebar and the page share the look.
        EXPECT_FALSE(shell.testAttribute(Qt::WA_SetPalette));
        EXPECT_EQ(shell.sidebar()->palette().color(QPalette::Text), palette.color(QPalette::Text));

        shell.select(SettingsSection::general);
        QImage picture = shell.grab().toImage();
        QListWidget *sidebar = shell.sidebar();
        for (int row = 0; row < sidebar->count(); ++row) {
            // The item's rectangle is in viewport coordinates and is moved into the shell's, to
            // match the grabbed picture.
            const QRect item = sidebar->visualItemRect(sidebar->item(row)).translated(sidebar->viewport()->mapTo(&shell, QPoint()));
            // Only the part of each row past its first 40 pixels is measured, against 4.5:1.
            EXPECT_GE(textContrast(picture, item.adjusted(40, 0, 0, 0)), 4.5) << "section " << row;
        }
        // Keeps the pane's top 40 pixels: for a pane 400 high the bottom moves up by 360; the
        // title is held to 3:1.
        EXPECT_GE(textContrast(picture, within(&shell, shell.pane()).adjusted(0, 0, 0, -shell.pane()->height() + 40)), 3.0)
            << "the page's title";
        int subtitles = 0;
        for (QLabel *label : shell.pane()->findChildren<QLabel *>()) {
            // Subtitles are told apart by their PlaceholderText foreground role.
            if (label->foregroundRole() != QPalette::PlaceholderText || label->text().isEmpty() || !label->isVisible())
                continue;
            ++subtitles;
            EXPECT_GE(textContrast(picture, within(&shell, label)), 4.5) << qPrintable(label->text());
        }
        // At least two must have been measured, so the loop cannot pass by finding none.
        EXPECT_GT(subtitles, 1);

        // The Desktops page: its hint bar, and the call to action's text on the accent.
        shell.select(SettingsSection::workspaces);
        QCoreApplication::sendPostedEvents();
        // Grabbed again because the page has changed since the last picture.
        picture = shell.grab().toImage();
        auto *hint = find<QWidget>(QStringLiteral("Click to select, drag to reorder"));
        ASSERT_NE(hint, nullptr);
        EXPECT_GE(textContrast(picture, within(&shell, hint).adjusted(30, 2, -30, -2)), 4.5) << "the hint bar";
        auto *create = qobject_cast<QPushButton *>(shell.pane()->trailing());
        ASSERT_NE(create, nullptr);
        // Insets that keep only the button's text area, leaving out its symbol and edges.
        const QRect button = within(&shell, create).adjusted(30, 6, -12, -6);
        EXPECT_GE(textContrast(picture, button), 4.5) << "text on the accent";
        // Its symbol in the same colour as its text.
        const QRect symbol = within(&shell, create).adjusted(8, 6, 0, -6);
        const QColor accent = palette.color(QPalette::Highlight);
        QColor strongest = accent;
        // Scans a strip 22 pixels wide from the symbol's left edge for the pixel that differs most
        // from the accent; that pixel must be exactly the text colour on the accent.
        for (int y = symbol.top(); y <= symbol.bottom(); ++y)
            for (int x = symbol.left(); x < symbol.left() + 22; ++x)
                if (Style::contrastRatio(QColor(picture.pixel(x, y)), accent) > Style::contrastRatio(strongest, accent))
                    strongest = QColor(picture.pixel(x, y));
        EXPECT_EQ(strongest, Style::textOn(accent)) << "the symbol on the accent";
        // A desktop's name is drawn on its row's background, with no field box around it.
        auto *name = find<QLineEdit>(QStringLiteral("Name of Work"));
        ASSERT_NE(name, nullptr);
        const QPoint corner = name->mapTo(&shell, QPoint(1, 1));
        // The pixel just inside the field must match one 4 pixels to its left, outside it, which
        // fails if a field box is drawn.
        EXPECT_EQ(QColor(picture.pixel(corner)), QColor(picture.pixel(corner - QPoint(4, 0)))) << "the name's background";
        // A disabled call to action stays legible.
        create->setEnabled(false);
        // The button is grabbed on its own, since the window's picture was taken while it was
        // enabled.
        EXPECT_GE(textContrast(create->grab().toImage(), create->rect().adjusted(30, 6, -12, -6)), 4.5)
            << "a disabled call to action";
        // Enabled again before the next look is checked.
        create->setEnabled(true);
    }
}

// A row's chevron is drawn anew when the look changes while its page is shown (the session going
// dark), in the colour of the text around it: a meaningful icon at 3:1 at least.
TEST_F(Looks, TheRowsChevronsFollowALookChangedWhileShown)
{
    openWith({"Default", "Work"});
    SettingsView &shell = show(SettingsSection::workspaces);
    const QPalette before = QApplication::palette();
    for (const QPalette &palette : {darkPalette(), lightPalette(), darkPalette()}) {
        // Applied directly to the application palette rather than through Theme, to change the
        // look while the page is shown; dark, light, then dark again exercises both directions.
        QApplication::setPalette(palette);
        QCoreApplication::sendPostedEvents();
        // Looked up again on each round, after the palette change.
        auto *chevron = find<QToolButton>(QStringLiteral("Details of Work"));
        ASSERT_NE(chevron, nullptr);
        const QImage picture = shell.grab().toImage();
        EXPECT_GE(textContrast(picture, within(&shell, chevron)), 3.0) << (Style::isDark(palette) ? "dark" : "light");
    }
    // The palette is put back because this test sets it directly.
    QApplication::setPalette(before);
}

TEST_F(Looks, TheChosenSegmentIsMarkedWithTheAccent)
{
    // A stored accent that differs from the palettes' own highlight.
    openWith({"Default"}, [](Config &c) { c.settings.appearance.accentHex = QStringLiteral("#C08497"); });
    show(SettingsSection::appearance);
    choose(AppearanceMode::dark);
    auto *picker = find<SegmentedControl>(QStringLiteral("Appearance"));
    QToolButton *chosen = picker->segment(int(AppearanceMode::dark));
    QCoreApplication::sendPostedEvents(); // the segment's look is written once the palette settled
    const QImage drawn = chosen->grab().toImage();
    // Row 3 at the middle of the chosen segment is expected to carry the accent; the other segment
    // must not.
    EXPECT_EQ(QColor(drawn.pixel(drawn.width() / 2, 3)), QColor("#C08497"));
    // The text inside the segment, 3 pixels in from each side, must read at 4.5:1.
    EXPECT_GE(textContrast(drawn, drawn.rect().adjusted(3, 3, -3, -3)), 4.5);
    const QImage other = picker->segment(int(AppearanceMode::light))->grab().toImage();
    EXPECT_NE(QColor(other.pixel(other.width() / 2, 3)), QColor("#C08497"));
}

TEST_F(Looks, TheRecordPromptABlackWellAndTheScrollThumbStandOutInBothLooks)
{
    openWith({"Default"});
    SettingsView &shell = show();
    for (AppearanceMode mode : {AppearanceMode::light, AppearanceMode::dark}) {
        choose(mode);
        const char *look = mode == AppearanceMode::dark ? "dark" : "light";
        const QColor window = QApplication::palette().color(QPalette::Window);

        // An empty shortcut's prompt reads 4.5:1 on its field.
        shell.select(SettingsSection::shortcuts);
        QCoreApplication::sendPostedEvents();
        KeyRecorderView *empty = nullptr;
        // Keeps the last recorder whose text is the prompt; any earlier match is replaced.
        for (KeyRecorderView *recorder : shell.pane()->findChildren<KeyRecorderView *>())
            empty = recorder->text() == "Record…" ? recorder : empty;
        ASSERT_NE(empty, nullptr) << look;
        EXPECT_GE(textContrast(empty->grab().toImage(), empty->rect().adjusted(4, 4, -4, -4)), 4.5) << look;

        // A black colour well keeps an edge that stands 3:1 against the window.
        QWidget host;
        // Filled so the well is seen against a background rather than a blank image.
        host.setAutoFillBackground(true);
        host.resize(40, 40);
        // A 22-pixel black swatch placed 9 pixels in; row y + 11 crosses its middle.
        auto *well = new ColorSwatch(Qt::black, 22, true, &host);
        well->move(9, 9);
        const QImage drawnWell = host.grab().toImage();
        double wellEdge = 1;
        for (int x = well->x(); x < well->x() + 6; ++x)
            wellEdge = std::max(wellEdge, Style::contrastRatio(drawnWell.pixelColor(x, well->y() + 11), window));
        EXPECT_GE(wellEdge, 3.0) << look << " black well";

        // A scroll bar's thumb shows an edge that stands 3:1 against its track.
        QScrollBar bar(Qt::Vertical);
        bar.setRange(0, 100);
        bar.setPageStep(20);
        bar.resize(14, 240);
        // With range 0 to 100, page step 20 and position 0, the style places the thumb at the top,
        // leaving track below.
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.pageStep = bar.pageStep();
        option.sliderPosition = option.sliderValue = 0;
        const QRect thumb = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
        // Needs at least 20 pixels of track under the thumb, since the track is sampled 12 pixels
        // below it.
        ASSERT_LT(thumb.bottom() + 20, bar.height()) << look;
        const QImage drawnBar = bar.grab().toImage();
        const QColor track = drawnBar.pixelColor(bar.width() / 2, thumb.bottom() + 12);
        double thumbEdge = 1;
        for (int y = thumb.top(); y <= thumb.bottom(); ++y)
            for (int x = thumb.left(); x <= thumb.right(); ++x)
                thumbEdge = std::max(thumbEdge, Style::contrastRatio(drawnBar.pixelColor(x, y), track));
        // The track's colour is named in the message, so a failure shows what the thumb was
        // measured against.
        EXPECT_GE(thumbEdge, 3.0) << look << " scroll thumb on " << qPrintable(track.name());
    }
}

TEST_F(Looks, ACheckBoxAtTheEndOfItsRowShowsItsWholeRing)
{
    // Light look with no accent, so the focus colour comes from the theme alone.
    Theme::shared().apply(Appearance{AppearanceMode::light, std::nullopt});
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *box = new QCheckBox;
    column->addWidget(new SettingRow(QStringLiteral("Launch Quorvane on startup"), {}, {}, box));
    window.resize(300, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A tab-reason focus, so FocusRing takes the box as its target.
    box->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(FocusRing::target(), box);
    QCoreApplication::processEvents();
    // The ring's right side, just beside the box, in the focus colour.
    const QImage drawn = window.grab().toImage();
    // The point just past the box's right edge at half its height, where the ring's right side is
    // drawn.
    const QPoint right = box->mapTo(&window, QPoint(box->width(), box->height() / 2));
    ASSERT_LT(right.x(), drawn.width());
    // Starts at 21 and keeps the lowest ratio found over the ring's width; some pixel there must
    // come within 1.3 of the focus colour.
    double nearest = 21;
    for (int x = right.x(); x < std::min(drawn.width(), right.x() + FocusRing::width); ++x)
        nearest = std::min(nearest, Style::contrastRatio(drawn.pixelColor(x, right.y()), Style::focusColor(window.palette())));
    EXPECT_LT(nearest, 1.3) << qPrintable(drawn.pixelColor(right).name());
}

TEST(StatusColours, WarningsErrorsAndConfirmationsReadInBothThemes)
{
    // Each colour is checked against the window, base and button backgrounds of both palettes.
    for (const QPalette &palette : {lightPalette(), darkPalette()})
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
            const QColor background = palette.color(role);
            EXPECT_GE(Style::contrastRatio(Style::warningColor(palette), background), 4.5);
            // Errors are held to 4.0, the others to 4.5.
            EXPECT_GE(Style::contrastRatio(Style::errorColor(palette), background), 4.0);
            EXPECT_GE(Style::contrastRatio(Style::successColor(palette), background), 4.5);
            EXPECT_GE(Style::contrastRatio(palette.color(QPalette::PlaceholderText), background), 4.5);
            for (QPalette::ColorRole text : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
                EXPECT_GE(Style::contrastRatio(palette.color(QPalette::Disabled, text), background), 4.5);
            QPalette xfce = palette; // a theme whose placeholder is its text colour: still a placeholder
            xfce.setColor(QPalette::PlaceholderText, palette.color(QPalette::Text));
            // Theme::legible must move such a placeholder at least 1.6:1 away from the text.
            EXPECT_GE(Style::contrastRatio(Theme::legible(xfce).color(QPalette::PlaceholderText), palette.color(QPalette::Text)), 1.6);
        }
    for (const AccentPreset &preset : Style::accentPresets()) {
        // Every accent preset must carry text that reads at 4.5:1 on it.
        const QColor accent = colorFromHex(preset.hex);
        EXPECT_GE(Style::contrastRatio(Style::textOn(accent), accent), 4.5) << qPrintable(preset.name);
    }
}
