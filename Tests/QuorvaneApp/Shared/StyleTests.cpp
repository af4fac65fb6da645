/*
 * Tests for the shared style helpers. They cover reading hex colour text into a QColor with a
 * fallback, writing colours back as hex, the fixed list of accent presets, switching a window
 * between dark, light and system palettes, and building section header labels. The palette test
 * counts PaletteChange events through an event filter to show that applying the mode already in
 * place sends nothing. The header test changes the application font and restores it at the end, so
 * later tests see the usual font.
 */
#include "Shared/Style.h"

#include "Appearance.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// Counts the PaletteChange events reaching the object it is installed on, and returns false so
// every event still reaches that object.
struct PaletteChanges : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::PaletteChange ? 1 : 0;
        return false;
    }
};

// Drops alpha, so these comparisons look only at the three colour channels.
std::tuple<int, int, int> rgb(const QColor &c)
{
    return {c.red(), c.green(), c.blue()};
}

} // namespace

TEST(ColorFromHex, ReadsTrimmedSixCharactersFromTheirStart)
{
    const std::tuple<int, int, int> ochre{199, 154, 91};
    // Each text holds c79a5b once its '#' marks and surrounding spaces are trimmed, whatever the
    // letter case.
    for (const char *text : {"#c79a5b", "C79A5B", "##C79A5B#", "  #C79A5B  ", "# c79a5b #"}) {
        ASSERT_TRUE(optionalColorFromHex(QString::fromUtf8(text))) << text;
        EXPECT_EQ(rgb(*optionalColorFromHex(QString::fromUtf8(text))), ochre) << text;
    }
    // Reading stops at the first non-digit: ABCDE of ABCDEZ.
    EXPECT_EQ(rgb(colorFromHex(QStringLiteral("ABCDEZ"))), std::make_tuple(0x0A, 0xBC, 0xDE));
    EXPECT_EQ(rgb(colorFromHex(QStringLiteral("0x00ff"))), std::make_tuple(0, 0, 0xFF));

    const QColor fallback = colorFromHex(Appearance::defaultAccentHex);
    // Each is refused: eight or three digits, an empty text, a tab or newline (not trimmed as
    // spaces are), or no hex digits at all.
    for (const char *text : {"#C79A5B80", "#FFF", "", "#", "\tC79A5B", "ZZZZZZ", "C79A5B\n"}) {
        EXPECT_FALSE(optionalColorFromHex(QString::fromUtf8(text))) << text;
        EXPECT_EQ(colorFromHex(QString::fromUtf8(text)), fallback) << text;
    }
    // Ties the default accent to the same ochre the accepted texts gave.
    EXPECT_EQ(rgb(fallback), ochre);
}

TEST(HexString, UpperCaseSixDigitsRoundedHalfAwayFromZero)
{
    EXPECT_EQ(hexString(colorFromHex(QStringLiteral("#6c8ba6"))), "#6C8BA6");
    QColor half = colorFromHex(QStringLiteral("#102030"));
    // Alpha is not written, so a half-transparent colour still gives six digits.
    half.setAlphaF(0.5f);
    EXPECT_EQ(hexString(half), "#102030");
    EXPECT_EQ(hexString(QColor::fromRgbF(0.5f, 0.0f, 1.0f)), "#8000FF"); // 127.5 rounds up
    EXPECT_EQ(hexString(QColor()), "#FF9500");
    EXPECT_EQ(hexString(QColor::fromRgbF(1.2f, -0.1f, 0.0f)), "#FF0000"); // outside sRGB: clamped
}

TEST(AccentPresets, OchreIsTheDefaultAccentThenSlateRoseSage)
{
    const auto &presets = Style::accentPresets();
    // Exactly four presets, in this order, with Ochre first.
    ASSERT_EQ(presets.size(), 4u);
    EXPECT_EQ(presets[0].name, "Ochre");
    EXPECT_EQ(presets[0].hex, Appearance::defaultAccentHex);
    EXPECT_EQ(presets[1].name + presets[1].hex, "Slate#6C8BA6");
    EXPECT_EQ(presets[2].name + presets[2].hex, "Rose#C08497");
    EXPECT_EQ(presets[3].name + presets[3].hex, "Sage#7E9B78");
}

TEST(ApplyAppearance, SetsTheLookOnceAndSystemClearsIt)
{
    QWidget window;
    QWidget child(&window);
    PaletteChanges changes;
    window.installEventFilter(&changes);

    applyAppearance(&window, AppearanceMode::dark);
    EXPECT_EQ(appliedAppearance(&window), AppearanceMode::dark);
    EXPECT_TRUE(window.testAttribute(Qt::WA_SetPalette));
    // The child has no palette of its own, so it takes the window's dark one.
    EXPECT_EQ(child.palette().color(QPalette::Window), darkPalette().color(QPalette::Window));
    const int afterDark = changes.count;
    EXPECT_GE(afterDark, 1);
    applyAppearance(&window, AppearanceMode::dark); // already the target: nothing is set
    EXPECT_EQ(changes.count, afterDark);

    applyAppearance(&window, AppearanceMode::light);
    EXPECT_EQ(window.palette().color(QPalette::Window), lightPalette().color(QPalette::Window));

    applyAppearance(&window, AppearanceMode::system);
    EXPECT_EQ(appliedAppearance(&window), AppearanceMode::system);
    // System clears the explicit palette, so the window shows the default that a fresh QWidget
    // has.
    EXPECT_FALSE(window.testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(window.palette().color(QPalette::Window), QWidget().palette().color(QPalette::Window));
    const int afterSystem = changes.count;
    // A second system apply must send no further PaletteChange.
    applyAppearance(&window, AppearanceMode::system);
    EXPECT_EQ(changes.count, afterSystem);
}

// A step above the platform font at whatever size the user chose, never below the rows under it.
TEST(SectionHeader, AStepAboveThePlatformFontSemiboldAsWritten)
{
    const QFont usual = QApplication::font();
    for (const qreal points : {9.0, 11.0, 13.0}) {
        QFont platform = usual;
        platform.setPointSizeF(points);
        QApplication::setFont(platform);
        std::unique_ptr<QLabel> header(makeSectionHeader(QStringLiteral("Shortcuts")));
        // For example, 9 points gives 10.35 within 0.01, and 13 points gives 14.95.
        EXPECT_NEAR(header->font().pointSizeF(), points * 1.15, 0.01);
        // At each size the header must be taller than a plain label in the platform font.
        EXPECT_GT(QFontMetrics(header->font()).height(), QFontMetrics(QLabel().font()).height()) << points;
    }
    // Restores the application font so later tests are not affected by the sizes set above.
    QApplication::setFont(usual);
    std::unique_ptr<QLabel> header(makeSectionHeader(QStringLiteral("When should I remind you?")));
    EXPECT_EQ(header->text(), "When should I remind you?");
    EXPECT_EQ(header->font().weight(), QFont::DemiBold);
    // MixedCase means the header is not forced to capitals and keeps the text as written.
    EXPECT_EQ(header->font().capitalization(), QFont::MixedCase);
}
