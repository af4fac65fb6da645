/*
 * Tests the application's theme through live Qt widgets. Applying an Appearance to the shared
 * Theme sets the application palette and style, and the tests read these back from widgets and
 * from grabbed pixels. The ThemeTest fixture gives the Theme a system source that reports the
 * fixture's sessionDark flag and counts each query. The shared Theme persists from test to test,
 * so the fixture afterwards turns off the platform palette, clears the source and reapplies the
 * default Appearance. Contrast is checked with Style::contrastRatio, at 3.0 for edges and rings
 * and 4.5 for text, and focus rings and icon-to-text gaps are found by scanning grabbed images.
 */
#include "Shared/CapsuleStyle.h"
#include "Shared/DocumentService.h"
#include "Shared/FocusRing.h"
#include "Shared/Style.h"
#include "Shared/SymbolIcon.h"
#include "Shared/Theme.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// Stands in for the session in system mode: a test flips sessionDark and then calls systemChanged,
// so that the Theme asks again.
struct ThemeTest : ::testing::Test {
    bool sessionDark = false;
    // Counts calls to the system source, so a test can bound how often the session is queried.
    int asked = 0;

    void SetUp() override
    {
        // The lambda captures this, so it must not outlive the fixture; TearDown clears it for
        // that reason.
        Theme::shared().setSystemSource([this] {
            ++asked;
            return sessionDark;
        });
    }
    void TearDown() override
    {
        // The source is cleared before the final apply, so that apply can no longer reach the
        // fixture being destroyed.
        Theme::shared().setFollowPlatformPalette(false);
        Theme::shared().setSystemSource({});
        Theme::shared().apply(Appearance{});
    }
};

} // namespace

// In system mode the look follows the session only when systemChanged is called; a fixed light
// look ignores both the session and its changes.
TEST_F(ThemeTest, SystemFollowsTheSessionAndItsChangesTheFixedLooksDoNot)
{
    QLabel window; // made before any look: it follows the application's palette all the same
    Theme::shared().apply(Appearance{AppearanceMode::system, std::nullopt});
    EXPECT_FALSE(Theme::shared().dark());
    EXPECT_EQ(window.palette().color(QPalette::Window), lightPalette().color(QPalette::Window));
    // qobject_cast yields null unless the application style is a QProxyStyle, and the assertion
    // stops the test before baseStyle is dereferenced.
    auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), "fusion");

    // Setting the flag alone changes nothing; systemChanged makes the Theme query the source again
    // and reapply.
    sessionDark = true;
    Theme::shared().systemChanged();
    EXPECT_TRUE(Theme::shared().dark());
    EXPECT_EQ(window.palette().color(QPalette::Window), darkPalette().color(QPalette::Window));
    EXPECT_EQ(window.palette().color(QPalette::WindowText), darkPalette().color(QPalette::WindowText));

    // A fixed look stays as chosen when the session changes.
    Theme::shared().apply(Appearance{AppearanceMode::light, QStringLiteral("#6C8BA6")});
    // A snapshot of the count, so that only queries made from here on are bounded.
    const int before = asked;
    // Two session changes while light is fixed: the highlight stays the chosen accent, with
    // HighlightedText whatever Style::textOn picks for it.
    sessionDark = false;
    Theme::shared().systemChanged();
    sessionDark = true;
    Theme::shared().systemChanged();
    EXPECT_FALSE(Theme::shared().dark());
    EXPECT_EQ(window.palette().color(QPalette::Highlight), QColor("#6C8BA6"));
    EXPECT_EQ(window.palette().color(QPalette::HighlightedText), Style::textOn(QColor("#6C8BA6")));
    // The session is asked once per change, not at every apply.
    Theme::shared().apply(Appearance{AppearanceMode::system, std::nullopt});
    Theme::shared().apply(Appearance{AppearanceMode::system, QStringLiteral("#C79A5B")});
    // The two changes and the two system applies may ask at most 3 times, so at least one of these
    // four must reuse an earlier answer.
    EXPECT_LE(asked - before, 3);
    // The last answer given was dark, so system mode is dark, whatever the accent.
    EXPECT_TRUE(Theme::shared().dark());
}

// Theme::follow ties the look to a DocumentService's config: the first look arrives on announce,
// and later mutations take effect without another announce.
TEST_F(ThemeTest, FollowsTheLookOfEachDocumentItIsHanded)
{
    // The second service below reads the look the first one left in this store folder.
    test::TempHome home;
    const QString store = home.filePath("store");
    QDir().mkpath(store);
    QLabel window;
    {
        DocumentService documents(store + "/config.json", store + "/journal.json");
        Theme::shared().follow(documents);
        documents.mutateConfig([](Config &config) { config.settings.appearance = {AppearanceMode::dark, "#6C8BA6"}; });
        documents.announce();
        EXPECT_TRUE(Theme::shared().dark());
        EXPECT_EQ(window.palette().color(QPalette::Highlight), QColor("#6C8BA6"));
        // There is no announce after this mutation, yet the Theme switches to light.
        documents.mutateConfig([](Config &config) { config.settings.appearance.mode = AppearanceMode::light; });
        EXPECT_FALSE(Theme::shared().dark());
    }
    // The next run's service is followed from its first announcement (the stored look: light).
    Theme::shared().apply(Appearance{AppearanceMode::dark, std::nullopt});
    // Dark is applied first, so light can only come from the stored config.
    DocumentService later(store + "/config.json", store + "/journal.json");
    Theme::shared().follow(later);
    later.announce();
    EXPECT_FALSE(Theme::shared().dark());
}

// The check box's indicator, in the leftmost 20 columns, must have some pixel at 3:1 or more
// against the dark window colour; strongest starts at 1, which means no contrast.
TEST_F(ThemeTest, ACheckBoxIsOutlinedReadablyInTheDarkTheme)
{
    Theme::shared().apply(Appearance{AppearanceMode::dark, std::nullopt});
    QCheckBox box;
    box.resize(box.sizeHint());
    const QImage drawn = box.grab().toImage();
    const QColor window = darkPalette().color(QPalette::Window);
    double strongest = 1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < std::min(drawn.width(), 20); ++x) // the indicator, before any text
            strongest = std::max(strongest, Style::contrastRatio(QColor(drawn.pixel(x, y)), window));
    EXPECT_GE(strongest, 3.0);
}

TEST_F(ThemeTest, AlertsShowTheApplicationsOwnSymbolsInTheLooksColours)
{
    Theme::shared().apply(Appearance{AppearanceMode::dark, std::nullopt});
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    const QImage drawn = box.iconPixmap().toImage();
    ASSERT_FALSE(drawn.isNull());
    // One colour, the look's warning colour, where the symbol is drawn.
    QSet<QRgb> inks;
    // Only fully opaque pixels count, which leaves out the antialiased rim that blends with
    // transparency; the symbol's body must then be a single colour.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)) == 255)
                inks.insert(drawn.pixel(x, y));
    EXPECT_EQ(inks, QSet<QRgb>{Style::warningColor(QApplication::palette()).rgb()});
    // The standard message-box icons carry the application's symbol names.
    EXPECT_EQ(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).name(), "xmark.octagon.fill");
    EXPECT_EQ(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).name(), "info.circle");
}

TEST_F(ThemeTest, SystemTakesThePlatformsPaletteWhereItMatchesTheSessionWithTheAccentOnTop)
{
    QLabel window;
    // With this on, system mode takes the platform palette when its darkness matches the session,
    // and puts the accent on top.
    Theme::shared().setFollowPlatformPalette(true);
    Theme::shared().apply(Appearance{AppearanceMode::system, QStringLiteral("#6C8BA6")});
    const QPalette &platform = Theme::shared().platformPalette();
    // Preconditions: the platform palette must be light, like the session, and must differ from
    // the application's light palette, or the next check could not tell the two apart.
    ASSERT_FALSE(Style::isDark(platform));
    ASSERT_NE(platform.color(QPalette::Window), lightPalette().color(QPalette::Window));
    EXPECT_EQ(window.palette().color(QPalette::Window), platform.color(QPalette::Window));
    EXPECT_EQ(window.palette().color(QPalette::Highlight), QColor("#6C8BA6"));
    // Its faded and its disabled text read 4.5:1 however faint the platform's are.
    for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Base}) {
        // A failure prints the platform's own faint colour beside the adjusted one.
        EXPECT_GE(Style::contrastRatio(window.palette().color(QPalette::PlaceholderText), window.palette().color(ground)), 4.5)
            << qPrintable(platform.color(QPalette::PlaceholderText).name());
        for (const QPalette::ColorRole text : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            EXPECT_GE(Style::contrastRatio(window.palette().color(QPalette::Disabled, text), window.palette().color(QPalette::Disabled, ground)),
                      4.5)
                << qPrintable(platform.color(QPalette::Disabled, text).name());
    }
    // A light platform palette in a dark session: the dark look instead.
    sessionDark = true;
    // The session is now dark but the platform palette is light, so the application's dark palette
    // is used instead.
    Theme::shared().systemChanged();
    EXPECT_EQ(window.palette().color(QPalette::Window), darkPalette().color(QPalette::Window));
    // A fixed look is the application's own in its own style.
    Theme::shared().apply(Appearance{AppearanceMode::light, std::nullopt});
    EXPECT_EQ(window.palette().color(QPalette::Window), lightPalette().color(QPalette::Window));
    // A fixed look brings the Fusion base style back as well.
    EXPECT_EQ(qobject_cast<QProxyStyle *>(QApplication::style())->baseStyle()->name(), "fusion");
}

// Every accent preset, in both looks, must give focus and edge colours at 3:1 on Window and on
// Base; after that, a live window checks that the ring follows keyboard focus and is painted.
TEST_F(ThemeTest, TheFocusShowsAsARingThatStandsOutInBothLooks)
{
    for (const bool dark : {false, true}) {
        for (const AccentPreset &accent : Style::accentPresets()) {
            // Theme::palette builds a palette from darkness and accent without applying it.
            const QPalette p = Theme::palette(dark, colorFromHex(accent.hex));
            for (const QColor &ground : {p.color(QPalette::Window), p.color(QPalette::Base)}) {
                EXPECT_GE(Style::contrastRatio(Style::focusColor(p), ground), 3.0) << qPrintable(accent.name) << dark;
                EXPECT_GE(Style::contrastRatio(Style::edgeColor(p), ground), 3.0) << dark;
            }
        }
    }

    Theme::shared().apply(Appearance{AppearanceMode::light, std::nullopt});
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *first = new QPushButton(QStringLiteral("First"));
    auto *second = new QPushButton(QStringLiteral("Second"));
    auto *own = new QPushButton(QStringLiteral("Own"));
    // Marks own as drawing its own ring, so FocusRing::target is null while it has focus.
    FocusRing::setOwnRing(own);
    for (QWidget *w : {first, second, own})
        column->addWidget(w);
    window.show();
    window.activateWindow();
    // Focus and key clicks need an active window; the assertion stops the test rather than check a
    // window that never got focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(FocusRing::target(), first);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_EQ(FocusRing::target(), second);
    // The ring is drawn just outside the button, in the focus colour.
    const QImage drawn = window.grab().toImage();
    const QColor ring = Style::focusColor(window.palette());
    // second is laid out directly in window, so its geometry matches the grab; the pixel one
    // column left of its edge, at mid-height, is sampled.
    const QPoint left(second->geometry().left() - 1, second->geometry().center().y());
    // A ratio under 1.3 against the ring colour means the pixel is nearly that colour.
    EXPECT_LT(Style::contrastRatio(QColor(drawn.pixel(left)), ring), 1.3)
        << qPrintable(QColor(drawn.pixel(left)).name()) << " " << qPrintable(ring.name());
    // Tab moves on to own, which draws its own ring.
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_EQ(FocusRing::target(), nullptr); // the control draws its own
}

namespace {

// Red and blue must each exceed green by more than 60: (255,0,255) passes, while greys, with equal
// channels, never do.
bool magenta(const QColor &c) { return c.red() - c.green() > 60 && c.blue() - c.green() > 60; }

// Columns of a button's picture: where its magenta icon ends, and where the text's ink starts
// after it (a pixel standing out from the face left of the icon).
std::pair<int, int> iconEndAndTextStart(const QImage &picture)
{
    // The magenta bounding box; rows are scanned from the top, so top is the first magenta row and
    // bottom the last.
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (magenta(picture.pixelColor(x, y))) {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
                top = top < 0 ? y : top;
                bottom = y;
            }
    // The scan runs only if magenta was found (left stays -1 otherwise) and left - 2 is inside the
    // picture; it starts at the column after the icon and stops 3 columns short of the right edge.
    for (int x = right + 1; left > 2 && x < picture.width() - 3; ++x)
        for (int y = top; y <= bottom; ++y) {
            // The face is read two columns left of the icon on the same row; a lightness gap over
            // 30 marks text ink, for example face 240 against ink 40.
            const QColor face = picture.pixelColor(left - 2, y), here = picture.pixelColor(x, y);
            if (!magenta(here) && std::abs(here.lightness() - face.lightness()) > 30)
                return {right, x};
        }
    // -1 means no ink, which fails the caller's ASSERT_GT.
    return {right, -1};
}

} // namespace

TEST_F(ThemeTest, IconButtonsGapTheirTextAndControlsShowEdgesThatStandOutInBothLooks)
{
    // A pure magenta square is easy for the scan to find.
    QPixmap square(16, 16);
    square.fill(QColor(255, 0, 255));
    for (const AppearanceMode mode : {AppearanceMode::light, AppearanceMode::dark}) {
        Theme::shared().apply(Appearance{mode, std::nullopt});
        const char *look = mode == AppearanceMode::dark ? "dark" : "light";
        // A button the style draws, and one in a host of capsules (a style sheet draws those).
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *plain = new QPushButton(QIcon(square), QStringLiteral("New desktop…"));
        plain->setIconSize(square.size());
        auto *capsules = new QWidget;
        capsules->setFixedSize(160, 40);
        auto *capsule = new QPushButton(QStringLiteral("New desktop…"), capsules);
        SymbolIcon::apply(capsule, QStringLiteral("plus"));
        // The symbol is redrawn in magenta, so one scan serves both buttons.
        capsule->setIcon(SymbolIcon::icon(QStringLiteral("plus"), QColor(255, 0, 255)));
        capsuleButtons(capsules);
        auto *field = new QLineEdit;
        auto *box = new QCheckBox;
        auto *capsuleField = new QLineEdit;
        quorvane::capsuleField(capsuleField, 28);
        for (QWidget *w : std::initializer_list<QWidget *>{plain, capsules, field, box, capsuleField}) {
            column->addWidget(w);
            w->setFocusPolicy(Qt::NoFocus); // the edges before the keyboard reaches them
        }
        // capsule is a child of capsules rather than of the loop's widgets, so its focus policy is
        // set separately.
        capsule->setFocusPolicy(Qt::NoFocus);
        window.show();
        QCoreApplication::processEvents(); // the capsules' sheets are written
        // Resized only after the sheets are written, so the size hint includes what they add.
        capsule->resize(capsule->sizeHint());
        for (QPushButton *button : {plain, capsule}) {
            const QImage picture = button->grab().toImage();
            const auto [iconEnd, textStart] = iconEndAndTextStart(picture);
            ASSERT_GT(textStart, iconEnd) << look;
            // The blank columns between icon and text number textStart - iconEnd - 1: an icon
            // ending at 20 with text at 27 leaves 6.
            EXPECT_GE(textStart - iconEnd - 1, Style::iconTextGap) << look << (button == plain ? " plain" : " capsule");
            // The whole text must end at least 2 pixels inside the picture.
            EXPECT_LE(textStart + button->fontMetrics().horizontalAdvance(button->text()), picture.width() - 2) << look;
        }
        // The strongest contrast against the window along a control's top edge (a check box's
        // left one), focused or not.
        const QColor ground = window.palette().color(QPalette::Window);
        const auto edge = [&](QWidget *control, bool left) {
            const QImage drawn = window.grab().toImage();
            // The control's origin is mapped into window coordinates, because the grab covers the
            // whole window.
            const QRect r(control->mapTo(&window, QPoint(0, 0)), control->size());
            double strongest = 1;
            // Three pixels are read inward from the edge: from the top at the horizontal centre,
            // or from the left 3 pixels above mid-height for the check box.
            for (int i = 0; i < 3; ++i)
                strongest = std::max(strongest, Style::contrastRatio(drawn.pixelColor(left ? QPoint(r.left() + i, r.center().y() - 3) : QPoint(r.center().x(), r.top() + i)), ground));
            return strongest;
        };
        EXPECT_GE(edge(field, false), 3.0) << look << " field";
        EXPECT_GE(edge(box, true), 3.0) << look << " check box";
        EXPECT_GE(edge(capsule, false), 3.0) << look << " capsule button";
        EXPECT_GE(edge(capsuleField, false), 3.0) << look << " capsule field";
        field->setFocusPolicy(Qt::StrongFocus);
        window.activateWindow();
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFocus());
        // The same 3:1 must hold once the field has keyboard focus.
        EXPECT_GE(edge(field, false), 3.0) << look << " focused field";
    }
}
