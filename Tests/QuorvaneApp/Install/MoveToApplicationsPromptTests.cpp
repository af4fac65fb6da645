/*
 * Tests the prompt that offers to move the program out of Downloads into ~/.local/bin. Standalone
 * tests drive the window controller directly: its texts and size, the default button, Return,
 * keypad Enter and Escape wherever the focus is, a failed move reported in place and cleared on
 * retry, and the controller released from its own close callback. Graphic tests check the pulse,
 * the folder's contrast under a faint palette and that the application's icon is drawn. Harness
 * tests run the launch coordinator to check that a decline is stored, that a move relocates both
 * files, disables the login item and quits even when the relaunch fails, and that a copy under
 * /usr gets no offer.
 */
#include "Controller/LaunchCoordinatorHarness.h"
#include "Fakes/FakeLoginItem.h"
#include "Install/InstallError.h"
#include "Install/MoveToApplicationsView.h"
#include "Install/MoveToApplicationsWindowController.h"
#include "Install/RelocationGraphic.h"
#include "Shared/Style.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace quorvane;
using quorvane::test::LogCapture;
using quorvane::test::readFile;
using quorvane::test::writeFile;

namespace {

// The Downloads explanation expected for a folder named "Sub", quoted with typographic quotes.
const QString downloadsText = QStringLiteral(
    "Quorvane is running from \u201CSub\u201D. A program left in Downloads is easily deleted when that folder is tidied, "
    "and moving it later breaks the autostart entry that starts it for you. Quorvane reopens from its new place.");

// Gathers the text of every non-empty label below root at any depth, so tests can check texts
// without knowing the layout.
QStringList labelTexts(QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

} // namespace

TEST(MoveToApplicationsPrompt, ShowsItsTextsAndReportsAFailedMoveInPlace)
{
    int moves = 0, declines = 0, closes = 0;
    bool refuse = true;
    // Arguments are the situation, the folder's name, the move action (it throws InstallError
    // while refuse is set) and the decline action.
    auto owned = std::make_unique<MoveToApplicationsWindowController>(
        InstallLocation::Situation::inDownloads, "Sub",
        [&] {
            ++moves;
            if (refuse)
                throw InstallError("the Trash is full.");
        },
        [&] { ++declines; });
    auto *prompt = owned.get();
    // The owner lets it go as it closes.
    prompt->onClose = [&] {
        ++closes;
        // Destroys the controller from inside its own close callback; the test later expects owned
        // to be null, so the controller must tolerate this.
        owned.reset();
    };
    QWidget *window = prompt->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->width(), 420);
    // The width is fixed at 420, while the height grows with the wrapped texts.
    EXPECT_GE(window->height(), 340) << "as high as the texts' lines need, at least";
    EXPECT_TRUE(prompt->view()->graphic()->animating()); // pulsing once shown
    const QStringList texts = labelTexts(window);
    EXPECT_TRUE(texts.contains("Move Quorvane into your own programs folder (~/.local/bin)?"));
    EXPECT_TRUE(texts.contains(downloadsText));
    EXPECT_EQ(prompt->view()->moveButton()->text(), "Move to your programs folder");
    EXPECT_TRUE(prompt->view()->moveButton()->isDefault());
    EXPECT_EQ(prompt->view()->declineButton()->text(), "Not now");

    // Return is the move; its failure stays on screen in the prompt, which stays open.
    window->activateWindow();
    // The move button is the default, so Return fires the move; the thrown InstallError is caught
    // and shown rather than propagated.
    QTest::keyClick(prompt->view()->moveButton(), Qt::Key_Return);
    EXPECT_EQ(moves, 1);
    // The failure text wraps the error's message between a fixed prefix and a hint to move the
    // program by hand.
    const QString failure = QStringLiteral("Couldn\u2019t move it: the Trash is full. You can move Quorvane into ~/.local/bin "
                                           "yourself instead.");
    EXPECT_EQ(prompt->view()->errorText(), failure);
    // The error label is found by its object name, which has to stay "errorText".
    const auto *error = window->findChild<QLabel *>("errorText");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), failure);
    EXPECT_TRUE(window->isVisible());
    // A second try clears the text first.
    refuse = false;
    // With refuse cleared the move succeeds, and the earlier failure text is expected to be
    // cleared and hidden.
    QTest::mouseClick(prompt->view()->moveButton(), Qt::LeftButton);
    EXPECT_EQ(moves, 2);
    EXPECT_TRUE(prompt->view()->errorText().isEmpty());
    EXPECT_FALSE(error->isVisible());

    // "Not now": declined, then closed and let go.
    QTest::mouseClick(prompt->view()->declineButton(), Qt::LeftButton);
    EXPECT_EQ(declines, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(owned, nullptr);
}

// Keys go to the window as the user types them: to whichever control has the focus, here
// "Not now", the first in the tab order.
TEST(MoveToApplicationsPrompt, ReturnMovesAndEscapeDeclinesWhereverTheFocusIs)
{
    int moves = 0, declines = 0;
    auto owned = std::make_unique<MoveToApplicationsWindowController>(
        InstallLocation::Situation::inDownloads, "Downloads",
        [&] {
            ++moves;
            // Every move fails here, so the window stays open through both Return and Enter.
            throw InstallError("the folder is read-only.");
        },
        [&] { ++declines; });
    owned->onClose = [&] { owned.reset(); };
    QWidget *window = owned->window();
    QPushButton *decline = owned->view()->declineButton();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Focus sits on "Not now", yet Return is still expected to move rather than decline.
    decline->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), decline);

    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(declines, 0);
    // Enter from the keypad, carrying KeypadModifier, counts as Return.
    QTest::keyClick(window->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(moves, 2);
    EXPECT_TRUE(window->isVisible());

    // Escape declines and closes without moving, which releases the controller.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(declines, 1);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(owned, nullptr);
}

TEST(MoveToApplicationsPrompt, TheGraphicPulses)
{
    RelocationGraphic graphic;
    graphic.resize(graphic.sizeHint().width(), 92);
    graphic.setAnimating(true);
    // A quarter period in, the phase has to lie strictly between its ends; stopping the animation
    // resets it to 0.
    QTest::qWait(RelocationGraphic::halfPeriodMs / 2);
    const qreal midway = graphic.phase();
    EXPECT_GT(midway, 0.05);
    EXPECT_LT(midway, 0.95);
    graphic.setAnimating(false);
    EXPECT_EQ(graphic.phase(), 0);
}

// The application's own icon in its tile, and every text clear of the buttons, a failure's too.
// The folder it moves into stands 3:1 at least on its tile, even under a palette whose disabled
// text is as faint as Adwaita's (#BEBEBE on white).
TEST(MoveToApplicationsPrompt, TheFolderStandsOutOnItsTile)
{
    RelocationGraphic graphic;
    QPalette faint = graphic.palette();
    faint.setColor(QPalette::Base, Qt::white);
    faint.setColor(QPalette::Window, Qt::white);
    faint.setColor(QPalette::WindowText, QColor("#2e3436"));
    // Disabled window text is made as faint as the palette named above, so the folder can't rely
    // on it.
    faint.setColor(QPalette::Disabled, QPalette::WindowText, QColor("#bebebe"));
    graphic.setPalette(faint);
    graphic.resize(graphic.sizeHint().width(), 92);
    const QImage drawn = graphic.grab().toImage();
    // The right third holds the folder's tile alone.
    double strongest = 1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = drawn.width() * 2 / 3; x < drawn.width(); ++x)
            strongest = std::max(strongest, Style::contrastRatio(drawn.pixelColor(x, y), Qt::white));
    EXPECT_GE(strongest, 3.0);
}

TEST(MoveToApplicationsPrompt, TheApplicationsIconAndTextsClearOfTheButtons)
{
    QPixmap mark(64, 64);
    mark.fill(QColor(255, 0, 255));
    // A solid magenta icon makes the application's mark countable pixel by pixel; it is reset
    // afterwards so later tests don't draw it.
    QApplication::setWindowIcon(QIcon(mark));
    {
        RelocationGraphic graphic;
        graphic.resize(graphic.sizeHint().width(), 92);
        const QImage drawn = graphic.grab().toImage();
        int marked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                marked += drawn.pixelColor(x, y) == QColor(255, 0, 255);
        // More than 900 magenta pixels, a 30 × 30 square, are expected in the drawn graphic.
        EXPECT_GT(marked, 30 * 30) << "the application's icon fills its tile";
    }
    QApplication::setWindowIcon(QIcon());

    // A long folder name and a long error force the texts to wrap over several lines.
    MoveToApplicationsWindowController prompt(
        InstallLocation::Situation::inDownloads, "A folder with a rather long name indeed",
        [] { throw InstallError("the Trash is full and the disk is nearly full as well."); }, [] {});
    QWidget *window = prompt.window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto clear = [&] {
        // Layout requests are posted events, so they are delivered before any label is measured.
        QCoreApplication::sendPostedEvents();
        const int buttonsTop = prompt.view()->moveButton()->mapTo(window, QPoint(0, 0)).y();
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (!label->isVisible())
                continue;
            const int bottom = label->mapTo(window, QPoint(0, label->height())).y();
            // Each visible label has to end at least textToButtons above the top of the buttons.
            EXPECT_LE(bottom + MoveToApplicationsView::textToButtons, buttonsTop) << label->text().toStdString();
            // A label shorter than heightForWidth would cut off its last wrapped lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "no line cut off";
        }
    };
    clear();
    QTest::mouseClick(prompt.view()->moveButton(), Qt::LeftButton);
    ASSERT_FALSE(prompt.view()->errorText().isEmpty());
    // Run again with the failure label shown, since it adds text above the buttons.
    clear();
}

namespace {

struct MovePrompt : test::ControllerHarness {
    test::FakeLoginItem loginItem;
    QString source;
    QString entry;

    void SetUp() override
    {
        test::ControllerHarness::SetUp();
        source = home.filePath("Downloads/Sub/quorvane-1.0/bin/quorvane");
        entry = home.filePath("Downloads/Sub/quorvane-1.0/share/applications/app.quorvane.Quorvane.desktop");
        // The copy isn't a real program, so the relaunch after a move fails and no second instance
        // runs.
        writeFile(source, "not a program"); // starting it fails: no second instance runs
        writeFile(entry, "[Desktop Entry]\n");
        info = AppInfo::installed(source, entry);
    }
};

} // namespace

TEST_F(MovePrompt, NotNowStoresTheDeclineAndTheNextLaunchOffersNothing)
{
    {
        LogCapture log;
        test::LaunchCoordinatorAlone alone(*this, &loginItem);
        alone.coordinator.start();
        // The coordinator logs the situation it found before it opens the prompt.
        EXPECT_EQ(log.count("running from a poor location (inDownloads) — offering to relocate"), 1);
        auto *prompt = alone.windows.movePrompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(prompt->window()->isVisible());
        // The application is in regular mode while the prompt is shown and returns to accessory
        // mode once it goes.
        EXPECT_EQ(activation.mode(), ActivationPolicy::Mode::regular);
        EXPECT_TRUE(labelTexts(prompt->window()).contains(downloadsText));
        QTest::mouseClick(prompt->view()->declineButton(), Qt::LeftButton);
        EXPECT_EQ(alone.windows.movePrompt(), nullptr);
        EXPECT_EQ(activation.mode(), ActivationPolicy::Mode::accessory);
        // The decline is stored in the settings, which the second launch below reads.
        EXPECT_TRUE(load().settings.declinedMoveToApplications);
    }
    test::LaunchCoordinatorAlone again(*this, &loginItem);
    again.coordinator.start();
    // A new coordinator on the same home offers nothing.
    EXPECT_EQ(again.windows.movePrompt(), nullptr);
}

TEST_F(MovePrompt, TheMovePutsTheCopyInThePerUserInstallAndQuitsEvenWhenTheRelaunchFails)
{
    // Enabled beforehand so the move can be seen turning the login item off.
    loginItem.enabled = true;
    test::LaunchCoordinatorAlone alone(*this, &loginItem);
    alone.coordinator.start();
    auto *prompt = alone.windows.movePrompt();
    ASSERT_NE(prompt, nullptr);
    LogCapture log;
    QTest::mouseClick(prompt->view()->moveButton(), Qt::LeftButton);
    const QString moved = home.filePath(".local/bin/quorvane");
    // Both files arrive under ~/.local with their bytes intact, and the source is gone.
    EXPECT_EQ(readFile(moved), "not a program");
    EXPECT_EQ(readFile(home.filePath(".local/share/applications/app.quorvane.Quorvane.desktop")), "[Desktop Entry]\n");
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_FALSE(loginItem.enabled);
    EXPECT_EQ(log.count("relocated to " + moved + " — relaunching"), 1);
    // The relaunch fails on the fake program, yet the application is still expected to terminate
    // exactly once.
    EXPECT_EQ(log.lines.filter("relaunch after relocation failed: ").size(), 1);
    EXPECT_EQ(terminations, 1);
}

TEST_F(MovePrompt, APackagesCopyIsOfferedNoMove)
{
    // A download folder that holds the package's copy, which would otherwise ask for the prompt.
    writeFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"/usr\"\n");
    info = AppInfo::installed("/usr/bin/quorvane", "/usr/share/applications/app.quorvane.Quorvane.desktop");
    LogCapture log;
    test::LaunchCoordinatorAlone alone(*this, &loginItem);
    alone.coordinator.start();
    EXPECT_EQ(alone.windows.movePrompt(), nullptr);
    EXPECT_EQ(log.lines.filter("offering to relocate").size(), 0);
    EXPECT_NE(activation.mode(), ActivationPolicy::Mode::regular);
    // Removed again so that later tests see the default download folder.
    QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs");
}
