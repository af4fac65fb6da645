/*
 * Reads and writes the hex colours stored in settings, derives contrast-checked colours from a
 * palette, and builds the fixed light and dark palettes and the labels the windows share. The
 * WCAG-style contrastRatio underlies readableOn, which blends a colour toward another until it
 * reads on every given background. paletteFrom, edgeColor and focusColor are built on readableOn.
 * applyAppearance records its choice in a dynamic property of the window, which appliedAppearance
 * reads back, so a repeated call can be skipped. setStatusTone keeps at most one named
 * ToneFollower child per widget, and that child repaints the widget's text whenever the
 * application palette changes.
 */
#include "Shared/Style.h"

#include "Appearance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTextBoundaryFinder>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

// The name of the dynamic property holding "light" or "dark" on a window; an unset property means
// the window follows the system.
constexpr const char *appearanceProperty = "quorvaneAppearance";

// Only upper-case hex digits are recognised, so callers upper-case the text first; any other
// character yields -1.
int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Characters as a reader counts them: one per grapheme cluster.
qsizetype characterCount(const QString &text)
{
    // Counts grapheme clusters rather than UTF-16 units, so a letter with a combining accent, or
    // an emoji, counts as one character.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // toNextBoundary returns -1 once the text is used up. For "abc" it returns 1, 2 and 3 and the
    // count is 3; an empty text gives 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

int component255(float value)
{
    // For example, 0.5 × 255 = 127.5 rounds to 128. The clamp keeps values that fall outside 0..1
    // within one byte.
    const double scaled = std::round(double(value) * 255.0); // halves away from zero
    return int(std::clamp(scaled, 0.0, 255.0));
}

} // namespace

std::optional<QColor> optionalColorFromHex(const QString &hex)
{
    qsizetype begin = 0;
    qsizetype end = hex.size();
    // Any run of '#' and spaces is stripped from both ends, so "  ##1a2b3c " leaves "1a2b3c",
    // which is then upper-cased to "1A2B3C".
    const auto trimmed = [](QChar c) { return c == u'#' || c == u' '; };
    while (begin < end && trimmed(hex[begin]))
        ++begin;
    while (end > begin && trimmed(hex[end - 1]))
        --end;
    const QString text = hex.mid(begin, end - begin).toUpper();
    // Exactly six characters must remain after trimming, counted as a reader counts them;
    // otherwise there is no colour.
    if (characterCount(text) != 6)
        return std::nullopt;
    qsizetype at = 0;
    // A "0X" prefix is skipped only when a hex digit follows it. Within six characters that leaves
    // four digits, so "0x12AB" gives the value 0x12AB: red 0, green 0x12, blue 0xAB.
    if (text.startsWith(QLatin1String("0X")) && text.size() > 2 && hexDigit(text[2]) >= 0)
        at = 2;
    quint64 value = 0;
    int digits = 0;
    // Reading stops at the first character that is not a hex digit, and the colour is built from
    // the digits before it. A text that starts with such a character gives no colour.
    for (; at < text.size(); ++at) {
        const int digit = hexDigit(text[at]);
        if (digit < 0)
            break;
        value = value * 16 + quint64(digit);
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    // The low three bytes become red, green and blue; "1A2B3C" gives 0x1A, 0x2B and 0x3C.
    return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

QColor colorFromHex(const QString &hex)
{
    if (const auto color = optionalColorFromHex(hex))
        return *color;
    // An unreadable text falls back to the default accent; this expects defaultAccentHex itself to
    // parse.
    return *optionalColorFromHex(Appearance::defaultAccentHex);
}

QString hexString(const QColor &color)
{
    // An invalid colour yields a fixed string instead of an empty one.
    if (!color.isValid())
        return QStringLiteral("#FF9500");
    const QColor rgb = color.toRgb();
    // Each channel is zero-padded to two hex digits and the whole string upper-cased; a channel of
    // 10 becomes "0A".
    return QStringLiteral("#%1%2%3")
        .arg(component255(rgb.redF()), 2, 16, QLatin1Char('0'))
        .arg(component255(rgb.greenF()), 2, 16, QLatin1Char('0'))
        .arg(component255(rgb.blueF()), 2, 16, QLatin1Char('0'))
        .toUpper();
}

const std::vector<AccentPreset> &Style::accentPresets()
{
    // Built once, on the first call; the names are translated with the language loaded at that
    // moment.
    static const std::vector<AccentPreset> presets{
        {QCoreApplication::translate("Style", "Ochre"), Appearance::defaultAccentHex},
        {QCoreApplication::translate("Style", "Slate"), QStringLiteral("#6C8BA6")},
        {QCoreApplication::translate("Style", "Rose"), QStringLiteral("#C08497")},
        {QCoreApplication::translate("Style", "Sage"), QStringLiteral("#7E9B78")},
    };
    return presets;
}

QColor Style::separatorColor(const QPalette &palette)
{
    QColor line = palette.color(QPalette::WindowText);
    // The window text colour at 16% opacity, so separators follow the text colour of the look.
    line.setAlphaF(0.16f);
    return line;
}

bool Style::isDark(const QPalette &palette)
{
    // A palette counts as dark when its window colour's HSL lightness is below one half.
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor Style::warningColor(const QPalette &palette)
{
    return isDark(palette) ? QColor(0xFF, 0xB3, 0x40) : QColor(0xA0, 0x4A, 0x00);
}

QColor Style::errorColor(const QPalette &palette)
{
    return isDark(palette) ? QColor(0xFF, 0x7A, 0x70) : QColor(0xC0, 0x20, 0x1A);
}

QColor Style::successColor(const QPalette &palette)
{
    return isDark(palette) ? QColor(0x4C, 0xD9, 0x64) : QColor(0x1E, 0x7B, 0x34);
}

namespace {

constexpr const char *toneFollowerName = "quorvaneStatusTone";

QColor toneColor(StatusTone tone, const QPalette &palette)
{
    // Success, and any value outside the enumerators, fall through to the success colour.
    switch (tone) {
    case StatusTone::warning:
        return Style::warningColor(palette);
    case StatusTone::error:
        return Style::errorColor(palette);
    case StatusTone::success:
        break;
    }
    return Style::successColor(palette);
}

// Writes the tone's colour into its widget's palette, now and at each change of the application's.
class ToneFollower final : public QObject {
public:
    // As a child of the widget it is destroyed with the widget. setStatusTone finds it again by
    // its object name.
    ToneFollower(QWidget *widget, StatusTone tone)
        : QObject(widget)
        , m_widget(widget)
        , m_tone(tone)
    {
        setObjectName(QLatin1String(toneFollowerName));
        widget->installEventFilter(this);
        refresh();
    }
    void setTone(StatusTone tone)
    {
        m_tone = tone;
        refresh();
    }
    // Returning false lets the widget still handle every event; the filter only repaints its text
    // on application palette changes.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange)
            refresh();
        return false;
    }

private:
    void refresh()
    {
        // Starts from the current application palette, so every role other than the two text roles
        // follows the look. The Disabled group keeps the application's own text colours.
        QPalette palette = QApplication::palette();
        const QColor colour = toneColor(m_tone, palette);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::WindowText, colour);
            palette.setColor(group, QPalette::Text, colour);
        }
        m_widget->setPalette(palette);
    }

    QWidget *m_widget;
    StatusTone m_tone;
};

} // namespace

void Style::setStatusTone(QWidget *widget, std::optional<StatusTone> tone)
{
    // Only a direct child with the follower's name is looked up, so a widget carries at most one
    // follower and a second call retones it.
    auto *follower = widget->findChild<ToneFollower *>(QLatin1String(toneFollowerName), Qt::FindDirectChildrenOnly);
    if (!tone) {
        // Deleting a null follower does nothing; resetting to a default palette lets the widget
        // inherit again.
        delete follower;
        widget->setPalette(QPalette());
        return;
    }
    if (follower)
        follower->setTone(*tone);
    else
        new ToneFollower(widget, *tone);
}

static double relativeLuminance(const QColor &color)
{
    // Each sRGB channel is linearised (a small channel is divided by 12.92, a larger one goes
    // through the 2.4 power curve) and then weighted toward green.
    const auto linear = [](float c) { return c <= 0.03928f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double Style::contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Symmetric, and between 1 and 21: white on black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Style::readableOn(const QColor &color, const QColor &toward, std::initializer_list<QColor> backgrounds,
                         double ratio)
{
    const auto stands = [&](const QColor &candidate) {
        for (const QColor &background : backgrounds) {
            if (contrastRatio(candidate, background) < ratio)
                return false;
        }
        return true;
    };
    // Tries 21 blends in even steps of 0.05, from color itself (step 0) to toward (step 20), and
    // returns the first blend that reaches the ratio on every background; step 3, for instance, is
    // 15% of the way. With no backgrounds, step 0 passes at once.
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        // The blend is linear in RGB and always opaque: the alpha of either colour is dropped.
        const QColor mixed = QColor::fromRgbF(float(color.redF() + (toward.redF() - color.redF()) * t),
                                              float(color.greenF() + (toward.greenF() - color.greenF()) * t),
                                              float(color.blueF() + (toward.blueF() - color.blueF()) * t));
        if (stands(mixed))
            return mixed;
    }
    // Reached only when no blend, not even toward itself, reaches the ratio on every background.
    return toward;
}

QColor Style::edgeColor(const QPalette &palette)
{
    // The Mid colour is darkened or lightened toward the text colour until it stands at 3:1 on
    // both the window and the fields.
    return readableOn(palette.color(QPalette::Mid), palette.color(QPalette::WindowText),
                      {palette.color(QPalette::Window), palette.color(QPalette::Base)}, 3.0);
}

QColor Style::focusColor(const QPalette &palette)
{
    return readableOn(palette.color(QPalette::Highlight), palette.color(QPalette::WindowText),
                      {palette.color(QPalette::Window), palette.color(QPalette::Base)}, 3.0);
}

QColor Style::textOn(const QColor &background)
{
    // White whenever it reaches 4.5:1 on the background, otherwise black. A pure black background
    // gives 21:1 and so white text.
    return contrastRatio(Qt::white, background) >= 4.5 ? QColor(Qt::white) : QColor(Qt::black);
}

static QPalette paletteFrom(QColor window, QColor text, QColor base, QColor alternate, QColor button, QColor highlight,
                            QColor secondaryText, QColor dimText)
{
    QPalette p;
    // A greyed text reads at 4.5:1 wherever it stands: on the window, in a field and on a button
    // (a little above, so that its smoothed edges on screen still do).
    dimText = Style::readableOn(dimText, text, {window, base, alternate, button}, 4.7);
    // All three colour groups get the same colours, except that the Disabled group's text roles
    // take the adjusted dim text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, disabled ? dimText : text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, alternate);
        p.setColor(group, QPalette::Text, disabled ? dimText : text);
        p.setColor(group, QPalette::Button, button);
        p.setColor(group, QPalette::ButtonText, disabled ? dimText : text);
        p.setColor(group, QPalette::BrightText, Qt::white);
        // Secondary text (notes, subtitles, placeholders) reads at 4.5:1 like the body; disabled
        // controls stay legible.
        p.setColor(group, QPalette::PlaceholderText, secondaryText);
        p.setColor(group, QPalette::Highlight, highlight);
        p.setColor(group, QPalette::HighlightedText, Style::textOn(highlight));
        p.setColor(group, QPalette::ToolTipBase, base);
        p.setColor(group, QPalette::ToolTipText, text);
        // The bevel shades are all derived from the button colour, so changing the button colour
        // moves them too.
        p.setColor(group, QPalette::Light, button.lighter(130));
        p.setColor(group, QPalette::Midlight, button.lighter(115));
        p.setColor(group, QPalette::Mid, button.darker(130));
        p.setColor(group, QPalette::Dark, button.darker(160));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::Link, highlight);
    }
    return p;
}

QPalette lightPalette()
{
    // Arguments in order: window, text, base, alternate, button, highlight, secondary text, dim
    // text. Each call builds a new palette.
    return paletteFrom(QColor(0xEC, 0xEC, 0xEC), QColor(0x1D, 0x1D, 0x1F), Qt::white, QColor(0xF5, 0xF5, 0xF5),
                       QColor(0xFA, 0xFA, 0xFA), QColor(0x0A, 0x64, 0xD6), QColor(0x56, 0x56, 0x5B),
                       QColor(0x75, 0x75, 0x7A));
}

QPalette darkPalette()
{
    return paletteFrom(QColor(0x2B, 0x2B, 0x2D), QColor(0xE8, 0xE8, 0xEA), QColor(0x1E, 0x1E, 0x20),
                       QColor(0x33, 0x33, 0x36), QColor(0x3A, 0x3A, 0x3C), QColor(0x2F, 0x7C, 0xF6),
                       QColor(0xA9, 0xA9, 0xAE), QColor(0x8E, 0x8E, 0x93));
}

AppearanceMode appliedAppearance(const QWidget *window)
{
    // Any value other than "light" or "dark", including an unset property, reads as following the
    // system.
    const QString name = window->property(appearanceProperty).toString();
    if (name == QLatin1String("light"))
        return AppearanceMode::light;
    if (name == QLatin1String("dark"))
        return AppearanceMode::dark;
    return AppearanceMode::system;
}

void applyAppearance(QWidget *window, AppearanceMode mode)
{
    // Nothing is done when the mode is unchanged. A window that never had the property reads as
    // system, so applying system to it leaves its palette as it is.
    if (!window || appliedAppearance(window) == mode)
        return;
    switch (mode) {
    case AppearanceMode::system:
        window->setProperty(appearanceProperty, QVariant());
        window->setPalette(QPalette()); // no roles of its own: inherits the application's
        break;
    case AppearanceMode::light:
        window->setProperty(appearanceProperty, QStringLiteral("light"));
        window->setPalette(lightPalette());
        break;
    case AppearanceMode::dark:
        window->setProperty(appearanceProperty, QStringLiteral("dark"));
        window->setPalette(darkPalette());
        break;
    }
}

QLabel *makeSectionHeader(const QString &title, QWidget *parent)
{
    auto *label = new QLabel(title, parent);
    // A step above the platform font, whatever size the user chose for it.
    QFont font = label->font();
    // pointSizeF() is -1 when the font's size was set in pixels; the pixel size is then scaled
    // instead. For example, 13 pt becomes 14.95 pt, and 12 px becomes 14 px.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.15);
    else
        font.setPixelSize(int(std::lround(font.pixelSize() * 1.15)));
    font.setWeight(QFont::DemiBold);
    font.setCapitalization(QFont::MixedCase);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("sectionHeader"));
    return label;
}

QLabel *makeNote(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // Draws in the palette's placeholder colour, which the fixed looks give their secondary text.
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace quorvane
