/*
 * Builds the prompt that offers to move the running program into ~/.local/bin. It holds a rounded
 * backdrop with an animated graphic, a title, the reason text naming the source folder, a hidden
 * error line and two buttons. The move button calls the given move function. If that throws an
 * InstallError or std::exception, the failure is shown in the error line. The decline button and
 * Escape call the decline function. The least height is recomputed when the error text, font,
 * style or caller's floor changes, and on show, so wrapped lines always fit above the buttons.
 */
#include "Install/MoveToApplicationsView.h"

#include "Install/InstallError.h"
#include "Install/RelocationGraphic.h"
#include "Shared/CapsuleStyle.h"
#include "Shared/ClosingWindow.h"
#include "Shared/SheetBackdrop.h"
#include "Shared/Style.h"
#include "Windows/LiteralText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace quorvane {

namespace {

QLabel *makeLabel(const QString &text, qreal points, QWidget *parent)
{
    // The folder's name and a failure's text are shown as written.
    QLabel *label = plainLabel(new QLabel(text, parent));
    QFont font = label->font();
    font.setPointSizeF(points);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Word wrap is what gives the column a height-for-width, which fitHeight relies on.
    label->setWordWrap(true);
    return label;
}

constexpr qreal calloutPoints = 12;
constexpr qreal titlePoints = 15;

// Why to move, naming the folder the copy runs from.
QString whyText(const QString &sourceFolderName)
{
    // The text is translated first and the folder name filled in after, so a translation keeps %1
    // where it needs the name.
    return QCoreApplication::translate("MoveToApplicationsView",
                                       "Quorvane is running from \u201C%1\u201D. A program left in Downloads is easily deleted "
                                       "when that folder is tidied, and moving it later breaks the autostart entry that "
                                       "starts it for you. Quorvane reopens from its new place.")
        .arg(sourceFolderName);
}

} // namespace

MoveToApplicationsView::MoveToApplicationsView(const QString &sourceFolderName, std::function<void()> move,
                                               std::function<void()> decline, QWidget *parent)
    : QWidget(parent)
    , m_move(std::move(move))
    , m_decline(std::move(decline))
{
    // The width is fixed here, and fitHeight measures the wrapped text at this same width.
    setFixedWidth(width);
    auto *backdrop = new SheetBackdrop(this);
    backdrop->setCornerRadius(22);
    backdrop->setStrokeOpacity(0.6);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(backdrop);

    auto *column = new QVBoxLayout(backdrop);
    column->setContentsMargins(0, 30, 0, 22);
    column->setSpacing(0);
    m_graphic = new RelocationGraphic(backdrop);
    m_graphic->setFixedHeight(92);
    column->addWidget(m_graphic);
    column->addSpacing(20);

    QLabel *title = makeLabel(QCoreApplication::translate("MoveToApplicationsView", "Move Quorvane into your own programs folder (~/.local/bin)?"), titlePoints, backdrop);
    QFont bold = title->font();
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    column->addWidget(title);

    QLabel *text = makeLabel(whyText(sourceFolderName), calloutPoints, backdrop);
    text->setForegroundRole(QPalette::PlaceholderText);
    text->setContentsMargins(30, 8, 30, 0);
    column->addWidget(text);

    m_error = makeLabel(QString(), calloutPoints, backdrop);
    m_error->setObjectName(QStringLiteral("errorText"));
    Style::setStatusTone(m_error, StatusTone::error);
    m_error->setContentsMargins(30, 12, 30, 0);
    // The error line starts hidden. setErrorText shows it only for non-empty text.
    m_error->hide();
    column->addWidget(m_error);
    column->addStretch(1);
    // The texts end well clear of the buttons, however their lines wrap.
    column->addSpacing(textToButtons);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    m_declineButton = new QPushButton(QCoreApplication::translate("MoveToApplicationsView", "Not now"), backdrop);
    m_moveButton = new QPushButton(QCoreApplication::translate("MoveToApplicationsView", "Move to your programs folder"), backdrop);
    m_moveButton->setDefault(true);
    m_moveButton->setAutoDefault(true);
    m_declineButton->setAutoDefault(false);
    // Return moves and Escape declines, whichever button has the focus.
    ClosingWindow::markAsCancelButton(m_declineButton);
    prominentCTA(m_moveButton);
    buttons->addWidget(m_declineButton);
    buttons->addWidget(m_moveButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    capsuleButtons(backdrop);

    // The move button goes through attemptMove rather than calling m_move directly, so failures
    // are caught and shown.
    QObject::connect(m_moveButton, &QPushButton::clicked, this, [this] { attemptMove(); });
    QObject::connect(m_declineButton, &QPushButton::clicked, this, [this] {
        if (m_decline)
            m_decline();
    });
}

void MoveToApplicationsView::setErrorText(const QString &text)
{
    m_errorText = text;
    m_error->setText(text);
    // An empty text hides the label, so the error takes no space. Either way the height is
    // refitted for the changed lines.
    m_error->setVisible(!text.isEmpty());
    fitHeight();
}

void MoveToApplicationsView::setLeastHeight(int height)
{
    m_leastHeight = height;
    fitHeight();
}

void MoveToApplicationsView::fitHeight()
{
    // The wrapped texts' lines at the prompt's width: a layout's least height knows nothing of
    // them, and a window that size cut their last lines off under the buttons.
    QLayout *column = layout();
    const int needed = column && column->hasHeightForWidth() ? column->totalHeightForWidth(width) : 0;
    // The larger of the caller's floor and the wrapped texts' need is used. When there is no
    // layout or no height-for-width, needed is 0 and the floor alone applies.
    setMinimumHeight(std::max(m_leastHeight, needed));
}

void MoveToApplicationsView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new font or style changes how the lines wrap, so the height is measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitHeight();
}

void MoveToApplicationsView::attemptMove()
{
    // Any earlier failure is cleared before each attempt, so a successful retry leaves no stale
    // error.
    setErrorText(QString());
    QString description;
    try {
        if (m_move)
            m_move();
        // A normal return leaves the error line empty, and whatever follows a move is up to
        // m_move.
        return;
    } catch (const InstallError &error) {
        // InstallError is caught first so its own description is used. Other std::exception types
        // fall back to what(), and anything else is not caught here.
        description = error.description();
    } catch (const std::exception &error) {
        description = QString::fromStdString(error.what());
    }
    setErrorText(QCoreApplication::translate("MoveToApplicationsView",
                                             "Couldn\u2019t move it: %1 You can move Quorvane into ~/.local/bin yourself instead.")
                     .arg(description));
}

void MoveToApplicationsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The height is refitted on show, once the fonts and style in effect are final, and the
    // graphic's animation is started.
    fitHeight();
    m_graphic->setAnimating(true);
}

} // namespace quorvane
