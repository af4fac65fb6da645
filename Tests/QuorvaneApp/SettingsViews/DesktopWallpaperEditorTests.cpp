/*
 * Drives the desktop wallpaper editor of the settings view through its own widgets and checks what
 * reaches the stored config. The WallpaperEditor fixture points the harness services at its
 * CueImageCache, builds the appearance section on first use, and finds the editor among the view's
 * children on every call, so a rebuilt page is always the one reached. Colour edits come from
 * scripted colour panels and are stored after a delay that the tests step through with the manual
 * scheduler. File choices come from scripted choosers. The last tests paint the preview on its own
 * and check the notes shown for desktops without a dark switch or a cue below the icons.
 */
#include "SettingsViewHarness.h"

#include "Files/FileOrigin.h"
#include "Overlays/CueImageCache.h"
#include "SettingsViews/ColorSwatch.h"
#include "SettingsViews/DesktopWallpaperEditor.h"
#include "SettingsViews/SegmentedControl.h"
#include "SettingsViews/WallpaperPreview.h"
#include "Shared/Style.h"
#include "Shared/SymbolIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// A desktop whose cue is the given one.
std::function<void(Config &)> withCue(const QString &name, const DesktopCue &cue)
{
    // Captures by value because the lambda runs later, while openWith builds the config; the
    // result of workspace(name) is dereferenced, so that desktop must already exist by then.
    return [=](Config &config) { config.workspace(name)->cue = cue; };
}

} // namespace

struct WallpaperEditor : SettingsViewHarness {
    // Lives as long as the fixture, so it outlives every view built from it; the preview test also
    // reads it directly to see that an image was kept.
    CueImageCache cache;

    DesktopWallpaperEditor *editor()
    {
        // Set before the view is built each time, so a view rebuilt after view.reset() gets the
        // same cache.
        services.cues = &cache;
        // openWith leaves no view here, so the first editor() call builds one; after view.reset()
        // the next call builds a fresh view with whatever services were changed in between.
        if (!view)
            show(SettingsSection::appearance);
        // Searched anew on each call, so a page rebuilt by reopen() is found instead of a pointer
        // to the old one.
        return view->findChild<DesktopWallpaperEditor *>();
    }
    // Going to another section and back rebuilds the editor, which then opens on the active
    // desktop again.
    void reopen()
    {
        view->select(SettingsSection::general);
        view->select(SettingsSection::appearance);
    }
    std::optional<DesktopCue> storedCue(const QString &name) { return stored().workspace(name)->cue; }
    QString storedFill(const QString &name)
    {
        const std::optional<DesktopCue> cue = storedCue(name);
        return cue ? cue->fill.value : QStringLiteral("<none>");
    }
    void choose(const QString &name)
    {
        QComboBox *picker = editor()->targetPicker();
        picker->setFocus();
        // Only Down is pressed, so the wanted name must be at or after the current entry; the loop
        // also stops at the last entry.
        while (picker->currentData().toString() != name && picker->currentIndex() + 1 < picker->count())
            QTest::keyClick(picker, Qt::Key_Down); // a keyboard choice is an activation
    }
};

TEST_F(WallpaperEditor, TheTargetChoiceAndTheEmptyDocument)
{
    openWith({});
    DesktopWallpaperEditor *page = editor();
    // With no desktops, the explanation replaces the target picker.
    EXPECT_TRUE(page->emptyText()->isVisibleTo(page));
    EXPECT_EQ(page->emptyText()->text(), "Create a desktop first, then you can give it a wallpaper.");
    EXPECT_FALSE(page->targetPicker()->isVisibleTo(page));
    // The mute toggle still stores with nothing to edit.
    QTest::mouseClick(page->muteToggle(), Qt::LeftButton);
    EXPECT_TRUE(stored().settings.overlaysMuted);

    view.reset(); // a live desktop active: that one
    openWith({"Default", "Work"}, [](Config &c) { c.activeWorkspace = "Work"; });
    EXPECT_EQ(editor()->target(), "Work");
    EXPECT_FALSE(editor()->emptyText()->isVisibleTo(editor()));
    EXPECT_EQ(editor()->targetPicker()->currentText(), "Work");

    view.reset(); // the blank desktop or an archived one active: the first live one
    // "Old" is archived, so it is left out of the picker (2 of 3 desktops), and the first live
    // one, "Default", becomes the target.
    openWith({"Old", "Default", "Work"}, [](Config &c) {
        c.workspace("Old")->state = WorkspaceState::archivedUnsorted;
        c.activeWorkspace = "Old";
    });
    EXPECT_EQ(editor()->target(), "Default");
    EXPECT_EQ(editor()->targetPicker()->count(), 2);
    view.reset();
    openWith({"Default"}, [](Config &c) { c.activeWorkspace = Config::blankWorkspaceName; });
    EXPECT_EQ(editor()->target(), "Default");
    // Choosing the initial target on show must not write the config.
    EXPECT_EQ(store.saves, 0); // showing stores nothing
}

TEST_F(WallpaperEditor, ALongNameIsListedShortAndEditedByItsFullName)
{
    // 34 characters is the longest name listed whole; one more is cut to 34 and an ellipsis is
    // appended.
    const QString a34(34, 'a');
    EXPECT_EQ(DesktopWallpaperEditor::listedName(a34), a34);
    EXPECT_EQ(DesktopWallpaperEditor::listedName(a34 + "b"), a34 + "…");
    // Trimmed after the cut.
    EXPECT_EQ(DesktopWallpaperEditor::listedName(QString(33, 'a') + "  tail"), QString(33, 'a') + "…");
    // A character outside the basic plane counts once and is never split.
    const QString face = QStringLiteral("\U0001F600");
    // The face takes two UTF-16 units but counts as one character, so this name is exactly 34 and
    // is kept whole.
    EXPECT_EQ(DesktopWallpaperEditor::listedName(QString(33, 'a') + face), QString(33, 'a') + face);
    EXPECT_EQ(DesktopWallpaperEditor::listedName(QString(33, 'a') + face + "bc"), QString(33, 'a') + face + "…");

    const QString forty = QStringLiteral("Quarterly reports and receipts 2026 Q1");
    // 38 units plus "xy" makes 40, so the listed text is the first 34 characters, ending in "202",
    // plus the ellipsis.
    ASSERT_EQ(forty.size(), 38);
    const QString long40 = forty + "xy";
    openWith({"Default", long40});
    QComboBox *picker = editor()->targetPicker();
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->itemText(1), "Quarterly reports and receipts 202…");
    // The item data keeps the full name, and edits go to the desktop named there, not to the
    // listed text.
    EXPECT_EQ(picker->itemData(1).toString(), long40);
    choose(long40);
    EXPECT_EQ(editor()->target(), long40);
    QTest::mouseClick(editor()->showToggle(), Qt::LeftButton);
    ASSERT_TRUE(storedCue(long40));
    EXPECT_TRUE(storedCue(long40)->enabled);
    // Showing the cue created one for the chosen desktop only; Default still has none.
    EXPECT_FALSE(storedCue("Default"));
    // Its light or dark mode, for the same desktop.
    QTest::mouseClick(editor()->appearancePicker()->segment(int(AppearanceMode::dark)), Qt::LeftButton);
    EXPECT_EQ(stored().workspace(long40)->preferredAppearance, AppearanceMode::dark);
    EXPECT_EQ(stored().workspace("Default")->preferredAppearance, AppearanceMode::system);
}

TEST_F(WallpaperEditor, ABurstOfColoursStoresTheLastOnceIntoADisabledCue)
{
    openWith({"Default"});
    QTest::mouseClick(editor()->colorWell(), Qt::LeftButton);
    ASSERT_EQ(dialogs.liveColorPanels.size(), 1u);
    auto &panel = dialogs.liveColorPanels[0];
    // With no cue stored, the panel opens on black.
    EXPECT_EQ(panel.initial, QColor(Qt::black));
    panel.changed(QColor("#102030"));
    scheduler.advance(0.1);
    panel.changed(QColor("#405060"));
    scheduler.advance(0.1);
    panel.changed(QColor("#a0b0c0"));
    // Each change restarts the wait: the last one came at 0.2 s, so nothing is stored before 0.4
    // s.
    EXPECT_EQ(editor()->preview()->color(), QColor("#a0b0c0")); // the preview follows at once
    // 0.199 s after the last change is still inside the delay, and 0.002 s more passes it, giving
    // exactly one save for the three changes.
    scheduler.advance(0.199);
    EXPECT_EQ(store.saves, 0);
    scheduler.advance(0.002);
    EXPECT_EQ(store.saves, 1);
    // The first edit: a hidden cue with only that change.
    const std::optional<DesktopCue> cue = storedCue("Default");
    ASSERT_TRUE(cue);
    EXPECT_FALSE(cue->enabled);
    EXPECT_EQ(cue->fill, DesktopCue::Fill::color("#A0B0C0"));
    // A cue created by a first edit gets opacity 0.7, stays below the icons and is not enabled.
    EXPECT_DOUBLE_EQ(cue->opacity, 0.7);
    EXPECT_FALSE(cue->aboveIcons);

    // A change equal to the stored colour schedules no save.
    panel.changed(QColor("#a0b0c0")); // the stored colour again: nothing
    scheduler.advance(0.3);
    EXPECT_EQ(store.saves, 1);
    // A change made elsewhere shows at once.
    model->setCueEnabled("Default", true);
    // The toggle follows the model when the cue is changed outside the editor.
    EXPECT_TRUE(editor()->showToggle()->isChecked());
}

TEST_F(WallpaperEditor, ImageStoresNothingUntilChosenAndColourStoresAtOnce)
{
    // Fields in order: enabled, fill, opacity, aboveIcons, aboveMenuBar, as the checks in these
    // tests bear out.
    openWith({"Default"}, withCue("Default", {true, DesktopCue::Fill::color("#336699"), 0.5, false, true}));
    DesktopWallpaperEditor *page = editor();
    EXPECT_EQ(page->liveColor(), QColor("#336699"));
    EXPECT_EQ(page->percentText()->text(), "50%");
    // Switching to image stores nothing until a file is chosen, and the preview keeps showing the
    // colour.
    QTest::mouseClick(page->fillPicker()->segment(int(DesktopWallpaperEditor::FillKind::image)), Qt::LeftButton);
    EXPECT_EQ(store.saves, 0);
    EXPECT_EQ(page->fillSymbol()->property(SymbolIcon::property).toString(), "photo");
    EXPECT_EQ(page->imageName()->text(), "No image");
    EXPECT_FALSE(page->colorWell()->isVisibleTo(page));
    EXPECT_EQ(page->preview()->imagePath(), std::nullopt); // the colour shows until a file is chosen

    QTest::mouseClick(page->chooseButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    const auto &chooser = dialogs.choosers[0];
    EXPECT_EQ(chooser.kind, ScriptedDialogs::Chooser::file);
    EXPECT_EQ(chooser.options.acceptLabel, "Use Image");
    EXPECT_EQ(chooser.options.directory, home.path() + "/Pictures"); // images are looked for there first
    ASSERT_EQ(chooser.options.nameFilters.size(), 1);
    EXPECT_TRUE(chooser.options.nameFilters[0].contains("*.png"));
    // A cancelled chooser leaves the config untouched.
    dialogs.choose(std::nullopt); // cancelled: nothing
    EXPECT_EQ(store.saves, 0);

    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString picked = home.filePath("green.png");
    ASSERT_TRUE(green.save(picked));
    QTest::mouseClick(page->chooseButton(), Qt::LeftButton);
    dialogs.choose(picked);
    const QString copy = storedFill("Default");
    // The chosen file is copied into the cues folder, and the stored fill names the copy.
    EXPECT_TRUE(copy.startsWith(paths.cues() + "/"));
    EXPECT_TRUE(QFile::exists(picked)); // the user's file stays where it was
    // Named by the user's file, which the copy names (its own name is a UUID's); by the copy's
    // name, cut in the middle when long, where the file system keeps no extended attributes.
    QFile probe(paths.cues() + "/probe");
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.close();
    // Recording an origin on a throwaway file shows whether this file system keeps the attribute,
    // which decides the expected label.
    const bool kept = file_origin::record(probe.fileName(), picked);
    probe.remove();
    EXPECT_NE(QFileInfo(copy).fileName(), "green.png");
    const QString shown = kept ? QStringLiteral("green.png") : QFileInfo(copy).fileName();
    EXPECT_EQ(page->imageName()->toolTip(), shown);
    // Only the start and the extension are checked, since a long name is cut in the middle.
    EXPECT_TRUE(page->imageName()->text().startsWith(shown.left(4)));
    EXPECT_TRUE(page->imageName()->text().endsWith(".png"));
    EXPECT_EQ(page->preview()->imagePath(), copy);
    EXPECT_TRUE(storedCue("Default")->aboveMenuBar); // never changed here

    const int saves = store.saves;
    // Switching back to colour stores at once and brings back the colour held before the image,
    // #336699.
    QTest::mouseClick(page->fillPicker()->segment(int(DesktopWallpaperEditor::FillKind::color)), Qt::LeftButton);
    EXPECT_EQ(store.saves, saves + 1);
    EXPECT_EQ(storedFill("Default"), "#336699");
    EXPECT_TRUE(page->colorWell()->isVisibleTo(page));
    EXPECT_EQ(page->fillSymbol()->property(SymbolIcon::property).toString(), "circle");
}

TEST_F(WallpaperEditor, OpacityAboveTheIconsKeyboardAndDrag)
{
    openWith({"Default"}, withCue("Default", {false, DesktopCue::Fill::color("#000000"), 0.95, false, false}));
    DesktopWallpaperEditor *page = editor();
    QSlider *slider = page->opacitySlider();
    EXPECT_EQ(page->percentText()->text(), "95%");
    // Above the icons, opacity is capped at 80%, so 0.95 is brought down to 0.8 and the slider
    // maximum becomes 80.
    QTest::mouseClick(page->aboveIconsToggle(), Qt::LeftButton);
    EXPECT_TRUE(storedCue("Default")->aboveIcons);
    EXPECT_DOUBLE_EQ(storedCue("Default")->opacity, 0.8);
    EXPECT_DOUBLE_EQ(page->liveOpacity(), 0.8);
    EXPECT_EQ(slider->value(), 80);
    EXPECT_EQ(slider->maximum(), 80);
    EXPECT_EQ(page->percentText()->text(), "80%");
    // Going back below the icons lifts the cap to 100 but keeps 0.8.
    QTest::mouseClick(page->aboveIconsToggle(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(storedCue("Default")->opacity, 0.8);
    EXPECT_EQ(slider->maximum(), 100);

    // Keys store each step.
    slider->setFocus();
    // One key step is 1%, from 0.80 to 0.81.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(storedCue("Default")->opacity, 0.81);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_DOUBLE_EQ(storedCue("Default")->opacity, 1.0);
    EXPECT_EQ(page->percentText()->text(), "100%");
    QTest::keyClick(slider, Qt::Key_Home);
    // Home goes to the slider minimum of 5%, not 0.
    EXPECT_DOUBLE_EQ(storedCue("Default")->opacity, 0.05);
    EXPECT_EQ(page->percentText()->text(), "5%");

    // A drag stores once, when it ends.
    const int saves = store.saves;
    // setSliderDown stands for a drag: values update the text and preview but store nothing until
    // it is released.
    slider->setSliderDown(true);
    slider->setValue(30);
    slider->setValue(42);
    EXPECT_EQ(page->percentText()->text(), "42%");
    EXPECT_DOUBLE_EQ(page->preview()->opacity(), 0.42);
    EXPECT_EQ(store.saves, saves);
    slider->setSliderDown(false);
    EXPECT_EQ(store.saves, saves + 1);
    EXPECT_DOUBLE_EQ(storedCue("Default")->opacity, 0.42);
}

TEST_F(WallpaperEditor, TheColourLandsOnTheDesktopItWasPickedFor)
{
    openWith({"Default", "Work"});
    QTest::mouseClick(editor()->colorWell(), Qt::LeftButton);
    // Picked for Default at 0 s; the switch to Work at 0.1 s must not move it, and it stores at
    // 0.25 s, past the delay.
    dialogs.liveColorPanels.back().changed(QColor("#112233"));
    scheduler.advance(0.1);
    choose("Work"); // another desktop within the delay
    EXPECT_EQ(editor()->target(), "Work");
    scheduler.advance(0.15);
    EXPECT_EQ(storedFill("Default"), "#112233");
    EXPECT_EQ(storedFill("Work"), "<none>");

    // Picked for Work, then the editor is rebuilt and opens on the active desktop.
    QTest::mouseClick(editor()->colorWell(), Qt::LeftButton);
    dialogs.liveColorPanels.back().changed(QColor("#445566"));
    // The rebuilt editor opens on the active desktop, Default, yet the colour waiting for Work
    // still lands on Work.
    reopen();
    EXPECT_EQ(editor()->target(), "Default");
    scheduler.advance(0.25);
    EXPECT_EQ(storedFill("Work"), "#445566");
    EXPECT_EQ(storedFill("Default"), "#112233");

    // A colour for another desktop does not drop the one still waiting.
    QTest::mouseClick(editor()->colorWell(), Qt::LeftButton);
    dialogs.liveColorPanels.back().changed(QColor("#778899"));
    choose("Work");
    QTest::mouseClick(editor()->colorWell(), Qt::LeftButton);
    // Two colours for different desktops, each within the delay, are both stored.
    dialogs.liveColorPanels.back().changed(QColor("#AABBCC"));
    scheduler.advance(0.25);
    EXPECT_EQ(storedFill("Default"), "#778899");
    EXPECT_EQ(storedFill("Work"), "#AABBCC");
}

TEST_F(WallpaperEditor, ThePreviewPaintsTheFillInItsFrameAndTakesNoClicks)
{
    // Built without a page, so its painting can be checked alone.
    WallpaperPreview preview(&cache);
    preview.resize(120, 84);
    auto paint = [&] {
        QImage image(preview.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Renders into a transparent image, so pixels the preview leaves unpainted keep alpha 0.
        preview.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    preview.setFill(WallpaperPreview::FillKind::color, QColor("#FF0000"), std::nullopt, 1.0);
    QImage image = paint();
    EXPECT_EQ(image.pixelColor(60, 42), QColor("#FF0000"));
    // The corner pixel lies outside the rounded frame.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // outside the rounded corner
    preview.setFill(WallpaperPreview::FillKind::color, QColor("#FF0000"), std::nullopt, 0.5);
    const QColor half = paint().pixelColor(60, 42);
    EXPECT_GT(half.red(), 100);
    // At half opacity the red is blended with a background gradient, so blue rises above 40 while
    // red stays above 100.
    EXPECT_GT(half.blue(), 40); // the gradient shows through

    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString file = home.filePath("green.png");
    ASSERT_TRUE(green.save(file));
    preview.setFill(WallpaperPreview::FillKind::image, Qt::red, file, 1.0);
    EXPECT_EQ(paint().pixelColor(60, 42), QColor(Qt::green));
    EXPECT_TRUE(cache.contains(file)); // read once, then kept
    // An image that cannot be read shows the colour.
    preview.setFill(WallpaperPreview::FillKind::image, Qt::red, home.filePath("gone.png"), 1.0);
    EXPECT_EQ(paint().pixelColor(60, 42), QColor(Qt::red));

    openWith({"Default"});
    DesktopWallpaperEditor *page = editor();
    // Handles the posted layout events so the preview has its real size before hit-testing.
    QCoreApplication::sendPostedEvents();
    QWidget *shown = page->preview();
    ASSERT_GT(shown->width(), 100);
    const QPoint centre = shown->mapTo(page, shown->rect().center());
    // What a click there reaches: the row beneath, not the preview.
    EXPECT_EQ(page->childAt(centre), shown->parentWidget());
}

// A session theme without a dark variant is named beside the Light / Dark choice.
TEST_F(WallpaperEditor, ASessionThemeWithoutADarkVariantIsNamedBesideTheChoice)
{
    openWith({"Default"});
    // With the default services there is no theme to name, so the note is not created.
    EXPECT_EQ(editor()->noDarkVariantNote(), nullptr);
    view.reset();
    // Set before editor() rebuilds the view, which reads the service while building.
    services.themeWithoutDark = [] { return std::optional<QString>("Xfce"); };
    QLabel *note = editor()->noDarkVariantNote();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "The theme “Xfce” has no dark variant: Dark leaves it light.");
    EXPECT_TRUE(note->isVisibleTo(editor()));
}

// A desktop with no dark mode to switch at all (LXDE without lxsession's settings) says so there.
TEST_F(WallpaperEditor, ADesktopWithoutADarkSwitchSaysSoBesideTheChoice)
{
    services.hasDarkSwitch = [] { return false; };
    // Both services report a limit, but the missing dark switch is the one named.
    services.themeWithoutDark = [] { return std::optional<QString>("Xfce"); };
    openWith({"Default"});
    QLabel *note = editor()->noDarkVariantNote();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "This desktop has no dark mode to switch: Dark leaves it as it is.");
    EXPECT_TRUE(note->isVisibleTo(editor()));
}

// Where the desktop draws its own wallpaper under its icons, the editor says the cue shows only above.
TEST_F(WallpaperEditor, ADesktopThatDrawsItsOwnWallpaperIsNamed)
{
    openWith({"Default"});
    EXPECT_EQ(editor()->ownWallpaperNote(), nullptr);
    view.reset();
    // This service set to true is what makes the note appear.
    services.cueBelowIconsUnavailable = [] { return true; };
    ASSERT_NE(editor()->ownWallpaperNote(), nullptr);
    EXPECT_EQ(editor()->ownWallpaperNote()->text(), "This desktop draws its own wallpaper; the cue shows above windows only");
}
