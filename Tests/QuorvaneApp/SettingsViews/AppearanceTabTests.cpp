/*
 * Drives the settings window's appearance page through the harness: it opens with a look list,
 * shows the section, clicks swatches, pickers and segments, then checks what the store saved and
 * what the page shows as selected. A scheduler that the test advances by hand lets the live colour
 * panel's bursts be checked as one delayed save of the last colour. Other cases cover
 * case-insensitive hex matching, the switch look picker with its speed and intensity pickers,
 * equal picker widths at any font, and the glyph colour picked by luma.
 */
#include "SettingsViewHarness.h"

#include "Appearance.h"
#include "SettingsViews/AppearanceTab.h"
#include "SettingsViews/ColorSwatch.h"
#include "SettingsViews/DetailPane.h"
#include "SettingsViews/SegmentedControl.h"
#include "Shared/Style.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>

using namespace quorvane;
using namespace quorvane::test;

struct AppearanceSection : SettingsViewHarness {
    // Casts the pane's current content, so this is null whenever a section other than appearance
    // is shown.
    AppearanceTab *tab() { return qobject_cast<AppearanceTab *>(view->pane()->content()); }
    QString storedAccent() { return stored().settings.appearance.accentHex.value_or("<none>"); }
};

TEST_F(AppearanceSection, APanelBurstStoresTheLastOnceAndTheSameHexNothing)
{
    openWith({"Default"});
    show(SettingsSection::appearance);
    EXPECT_EQ(store.saves, 0); // showing stores nothing
    QTest::mouseClick(tab()->customSwatch(), Qt::LeftButton);
    ASSERT_EQ(dialogs.liveColorPanels.size(), 1u);
    auto &panel = dialogs.liveColorPanels[0];
    panel.changed(QColor("#101010"));
    scheduler.advance(0.05);
    panel.changed(QColor("#202020"));
    scheduler.advance(0.05);
    panel.changed(QColor("#303030"));
    // Changes come at t=0, 0.05 and 0.10; 0.119 more reaches 0.219 with no save, and 0.002 more
    // makes one save. The delay runs from the last change and ends between 0.119 and 0.121 s, and
    // only "#303030" is stored.
    scheduler.advance(0.119);
    EXPECT_EQ(store.saves, 0);
    scheduler.advance(0.002);
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(storedAccent(), "#303030");
    EXPECT_EQ(tab()->customAccent(), QColor("#303030"));
    EXPECT_TRUE(tab()->customSwatch()->isSelected());

    // The same colour written in other case stores nothing.
    model->setAccent("#abcdef");
    // Saves are counted after setAccent, so only the panel's "#ABCDEF" is measured. It equals
    // "#abcdef" when case is ignored, so the count must not move.
    const int saves = store.saves;
    panel.changed(QColor("#ABCDEF"));
    scheduler.advance(0.2);
    EXPECT_EQ(store.saves, saves);

    // The commit outlives the page that started it.
    panel.changed(QColor("#445566"));
    // Leaving the page before the delay ends must not drop the pending colour.
    view->select(SettingsSection::general);
    scheduler.advance(0.2);
    EXPECT_EQ(storedAccent(), "#445566");
}

TEST_F(AppearanceSection, ASwatchTapCancelsThePendingPanelColour)
{
    openWith({"Default"});
    show(SettingsSection::appearance);
    QTest::mouseClick(tab()->customSwatch(), Qt::LeftButton);
    auto &panel = dialogs.liveColorPanels[0];
    panel.activated(); // the panel became active: only the custom swatch shows chosen
    EXPECT_TRUE(tab()->customSwatch()->isSelected());
    EXPECT_FALSE(tab()->presetSwatches()[0]->isSelected());
    panel.changed(QColor("#123456"));
    scheduler.advance(0.05);
    // The system swatch is clicked while the panel colour is still pending. Even after 0.5 s
    // nothing is stored, so the tap cancels the timer rather than racing it.
    QTest::mouseClick(tab()->systemSwatch(), Qt::LeftButton);
    scheduler.advance(0.5);
    EXPECT_EQ(storedAccent(), "<none>");
    EXPECT_TRUE(tab()->systemSwatch()->isSelected());
    EXPECT_FALSE(tab()->customSwatch()->isSelected());

    // A preset in other case is that preset, not a custom colour.
    model->setAccent(Style::accentPresets()[1].hex.toLower());
    EXPECT_TRUE(tab()->presetSwatches()[1]->isSelected());
    EXPECT_FALSE(tab()->customSwatch()->isSelected());
    QTest::mouseClick(tab()->presetSwatches()[2], Qt::LeftButton);
    EXPECT_EQ(storedAccent(), Style::accentPresets()[2].hex);
    EXPECT_EQ(tab()->customAccent(), colorFromHex(Style::accentPresets()[2].hex));
}

TEST_F(AppearanceSection, LooksSpeedsAndTheMenuBarAnimation)
{
    openWith({"Default"});
    int previews = 0;
    show(SettingsSection::appearance);
    model->onPreviewTransition = [&] { ++previews; };
    AppearanceTab *page = tab();
    EXPECT_EQ(page->lookDescription()->text(), "No animation on switch — the desktop simply changes.");
    EXPECT_FALSE(page->previewButton()->isEnabled());
    EXPECT_EQ(find<SegmentedControl>("Speed"), nullptr);

    QComboBox *look = page->lookPicker();
    look->setFocus();
    // Starts from index 0, then three Down keys; each keyboard step activates and stores, ending
    // on angledDown, which is labelled "Angled left".
    look->setCurrentIndex(0);
    QTest::keyClick(look, Qt::Key_Down); // a keyboard choice is an activation
    QTest::keyClick(look, Qt::Key_Down);
    QTest::keyClick(look, Qt::Key_Down);
    EXPECT_EQ(stored().settings.switchLook, SwitchLook::angledDown); // "Angled left"
    EXPECT_EQ(look->currentText(), "Angled left");
    EXPECT_EQ(page->lookDescription()->text(), "A band of blur sweeps across the desktop while the files change.");
    QTest::mouseClick(page->previewButton(), Qt::LeftButton);
    EXPECT_EQ(previews, 1);

    SegmentedControl *speed = find<SegmentedControl>("Speed");
    ASSERT_NE(speed, nullptr);
    // A segment's index is the enum's integer value, so segment order must follow the enum order.
    QTest::mouseClick(speed->segment(int(SwitchSpeed::fast)), Qt::LeftButton);
    EXPECT_EQ(stored().settings.switchSpeed, SwitchSpeed::fast);
    EXPECT_EQ(stored().settings.switchLook, SwitchLook::angledDown);
    QTest::mouseClick(find<SegmentedControl>("Intensity")->segment(int(SwitchIntensity::strong)), Qt::LeftButton);
    EXPECT_EQ(stored().settings.switchIntensity, SwitchIntensity::strong);
    EXPECT_EQ(stored().settings.switchSpeed, SwitchSpeed::fast);

    QTest::mouseClick(find<SegmentedControl>("Panel icon animation")->segment(int(MenuBarAnimation::mirror)),
                      Qt::LeftButton);
    EXPECT_EQ(stored().settings.menuBarAnimation, MenuBarAnimation::mirror);
    QTest::mouseClick(find<SegmentedControl>("Appearance")->segment(int(AppearanceMode::dark)), Qt::LeftButton);
    EXPECT_EQ(stored().settings.appearance.mode, AppearanceMode::dark);

    // The stacked pickers come out equally wide at any font, their segments read their plain labels.
    for (const int points : {11, 15}) {
        // Posted events are flushed so the font change relays the pickers out before their widths
        // are compared.
        view->setFont(QFont(view->font().family(), points));
        QCoreApplication::sendPostedEvents();
        for (const char *name : {"Intensity", "Panel icon animation"})
            EXPECT_EQ(find<SegmentedControl>(name)->width(), speed->width()) << name;
        EXPECT_GE(speed->width(), speed->layout()->sizeHint().width());
    }
    for (const QToolButton *segment : view->findChildren<QToolButton *>())
        EXPECT_EQ(segment->accessibleName(), segment->text()) << "no padding";
    const int saves = store.saves;
    // Reloading republishes the model; the count taken just before must not change.
    model->reload(); // a republish saves nothing
    EXPECT_EQ(store.saves, saves);
}

TEST(ColorSwatch, GlyphColourByLuma)
{
    // For white the glyph is black at 0.7 alpha, since its rgb masked to 24 bits is 0; for dark
    // grey it is opaque white.
    EXPECT_NEAR(glyphColor(Qt::white).alphaF(), 0.7, 0.001);
    EXPECT_EQ(glyphColor(Qt::white).rgb() & 0xFFFFFF, 0u);
    EXPECT_EQ(glyphColor(QColor("#333333")), QColor(Qt::white));
}
