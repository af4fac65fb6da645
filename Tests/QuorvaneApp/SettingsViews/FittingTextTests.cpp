// Every section of the settings window at the desktop's own larger fonts: no text is cut where
// it stands, a name too long for its room ends with an ellipsis.
#include "SettingsViewHarness.h"
#include "SettingsViews/DetailPane.h"
#include "SettingsViews/SettingsSection.h"
#include "Shared/ElidedLabel.h"
#include "Shared/ElidingLineEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QUuid>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// A desktop name long enough that the larger fonts must elide it wherever it stands; the test also
// uses it as a filter's collection and inside a pinned folder's name.
const QString longName = QStringLiteral("Photo Projects for the Autumn Exhibition");

struct FittingText : SettingsViewHarness {
    // Taken when the fixture is built, before the test changes the font, so each point size starts
    // from the same font and TearDown can put it back.
    QFont before = QApplication::font();
    void TearDown() override
    {
        SettingsViewHarness::TearDown();
        // Restored only after the harness has torn down, so the view is gone before the font
        // changes again.
        QApplication::setFont(before);
    }

    // What of the page's visible texts is cut, one line each.
    QStringList cutTexts(QWidget *page) const
    {
        QStringList cut;
        // A widget counts only if it would show within the view and has been given some width;
        // widgets with zero width are not measured.
        const auto shown = [&](const QWidget *w) { return w->isVisibleTo(view.get()) && w->width() > 0; };
        for (const QLabel *label : page->findChildren<QLabel *>()) {
            // Pixmaps have no text to cut, and rich text measured as plain would count its markup,
            // so both are skipped.
            if (!shown(label) || label->text().isEmpty() || !label->pixmap().isNull()
                || label->textFormat() == Qt::RichText)
                continue;
            const QFontMetrics metrics(label->font());
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                // heightForWidth includes the margins while contentsRect excludes them, so the
                // margins are subtracted to compare like with like.
                if (room.height() < label->heightForWidth(label->width()) - label->contentsMargins().top()
                        - label->contentsMargins().bottom())
                    cut << "wrapped label " + label->text();
                continue;
            }
            // For multi-line text only the widest line needs to fit.
            const int widest = [&] {
                int w = 0;
                for (const QString &line : label->text().split('\n'))
                    w = std::max(w, metrics.horizontalAdvance(line));
                return w;
            }();
            // One pixel of slack for rounding: with 120 pixels of room, a width of 121 passes and
            // 122 is reported.
            if (widest > room.width() + 1)
                cut << QStringLiteral("label %1 (%2 of %3)").arg(label->text()).arg(room.width()).arg(widest);
            // An ElidedLabel that reports itself elided must really end in U+2026.
            if (const auto *elided = dynamic_cast<const ElidedLabel *>(label); elided && elided->elided()
                && !label->text().endsWith(QChar(0x2026)))
                cut << "elided without an ellipsis " + label->text();
        }
        for (const QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
            if (!shown(button) || button->text().isEmpty())
                continue;
            // Only push buttons and check boxes are held to their size hints; other buttons are
            // not measured.
            if (qobject_cast<const QPushButton *>(button) || qobject_cast<const QCheckBox *>(button)) {
                if (button->width() < button->sizeHint().width())
                    cut << QStringLiteral("button %1 (%2 of %3)").arg(button->text()).arg(button->width()).arg(button->sizeHint().width());
            }
        }
        for (const QLineEdit *field : page->findChildren<QLineEdit *>()) {
            // A name field reads from its start, cut with an ellipsis; being edited it scrolls.
            const auto *name = dynamic_cast<const ElidingLineEdit *>(field);
            if (!name || !shown(field) || field->hasFocus())
                continue;
            // A field that elides is allowed to be narrower than its text; any other field is cut
            // once its text is wider.
            if (!name->elided() && QFontMetrics(field->font()).horizontalAdvance(field->text()) > field->width())
                cut << "name field " + field->text();
        }
        return cut;
    }
};

} // namespace

TEST_F(FittingText, EverySectionFitsItsTextsAtElevenAndThirteenPoints)
{
    // Three desktops, a filter and a pinned folder, so the long name appears on several pages.
    openWith({"Default", longName, "Work"}, [](Config &c) {
        CustomFilter rule;
        rule.id = QUuid::createUuid();
        rule.enabled = true;
        rule.pattern = QStringLiteral("invoice");
        rule.collection = longName;
        c.settings.customFilters.push_back(rule);
        c.settings.customFiltersEnabled = true;
        c.settings.pinnedFolders = {longName + " notes"};
    });
    for (const int points : {11, 13}) {
        QFont font = before;
        font.setPointSize(points);
        QApplication::setFont(font);
        SettingsView &shell = show();
        const int least = shell.minimumWidth();
        shell.resize(shell.minimumSize());
        // Posted events are flushed so the resize takes effect before the widths are read.
        QCoreApplication::sendPostedEvents();
        // One width in every section, a row opened too, within the screen, the sidebar unsqueezed.
        const int width = shell.width(), sidebar = shell.sidebar()->width();
        EXPECT_LE(width, QApplication::primaryScreen()->availableGeometry().width());
        for (const SettingsSection section : allSettingsSections) {
            shell.select(section);
            // Flushed several times, since handling one batch of posted events can post more.
            for (int round = 0; round < 4; ++round)
                QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (section == SettingsSection::workspaces) {
                // An opened row as well: its details' texts.
                click<QAbstractButton>("Details of " + longName);
                QTest::qWait(400);
            }
            // Changing sections must not resize the window, its minimum, the sidebar or the
            // footer.
            EXPECT_EQ(shell.width(), width);
            EXPECT_EQ(shell.minimumWidth(), least);
            EXPECT_EQ(shell.sidebar()->width(), sidebar);
            EXPECT_GE(shell.footer()->width(), shell.footer()->sizeHint().width());
            const QStringList cut = cutTexts(shell.pane());
            // The message names the point size and the section number, so a failure shows where it
            // happened.
            EXPECT_TRUE(cut.isEmpty()) << points << " pt, section " << int(section) << ":\n"
                                       << cut.join('\n').toStdString();
        }
    }
}
