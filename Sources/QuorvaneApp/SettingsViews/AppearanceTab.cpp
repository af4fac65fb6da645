/*
 * Builds the Appearance settings page: theme mode, accent colour swatches, the switch animation
 * look with speed, intensity and a preview button, the panel icon animation, and a
 * DesktopWallpaperEditor. Controls write to the SettingsModel when the user picks something, and
 * the model's changed signal runs refresh, which sets every control from the stored settings.
 * Accent choices go through tapSwatch, or through the colour panel, whose colours are stored later
 * by the shared debounced accentCommit. m_customSelectedOverride keeps the custom swatch marked
 * after the panel reports back, until a swatch is tapped.
 */
#include "SettingsViews/AppearanceTab.h"

#include "Appearance.h"
#include "Settings/SettingsModel.h"
#include "SettingsViews/ColorSwatch.h"
#include "SettingsViews/DebouncedCommit.h"
#include "SettingsViews/DesktopWallpaperEditor.h"
#include "SettingsViews/SegmentedControl.h"
#include "SettingsViews/SettingRow.h"
#include "Shared/Style.h"
#include "Windows/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorvane {

namespace {

// The labels are marked for the template here and translated when the list is filled.
struct LookEntry {
    // Untranslated source text: QT_TRANSLATE_NOOP only marks it under the class's context, and tr
    // translates it when the combo box is filled.
    const char *label;
    SwitchLook look;
};

// The order here is the combo box order. Each item carries its SwitchLook as data, so refresh and
// the activated handler map by data, not by position.
constexpr LookEntry looks[] = {
    {QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "None"), SwitchLook::none},
    {QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Vertical"), SwitchLook::vertical},
    {QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Horizontal"), SwitchLook::horizontal},
    {QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Angled left"), SwitchLook::angledDown},
    {QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Angled right"), SwitchLook::angledUp},
    {QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Frost"), SwitchLook::frost},
    {QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Soft"), SwitchLook::soft},
    {QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Dark"), SwitchLook::dark},
};

// Adds one segment per entry, in the given order, each carrying its enum value as the int id that
// chosen later reports.
SegmentedControl *segments(const QString &name, const std::vector<std::pair<QString, int>> &entries, QWidget *parent)
{
    auto *control = new SegmentedControl(parent);
    control->setAccessibleName(name);
    for (const auto &[label, id] : entries)
        control->addSegment(label, id);
    return control;
}

// A SettingRow with only a title: no description and no symbol.
QWidget *pickerRow(const QString &title, QWidget *control, QWidget *parent)
{
    return new SettingRow(title, {}, {}, control, parent);
}

} // namespace

AppearanceTab::AppearanceTab(const SettingsContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_customAccent(colorFromHex(Appearance::defaultAccentHex))
{
    setObjectName(QStringLiteral("appearance"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 16);
    column->setSpacing(6);
    SettingsModel &model = context.model;

    column->addWidget(makeSectionHeader(tr("Theme"), this));
    m_mode = segments(tr("Appearance"),
                      {{tr("System"), int(AppearanceMode::system)},
                       {tr("Light"), int(AppearanceMode::light)},
                       {tr("Dark"), int(AppearanceMode::dark)}},
                      this);
    column->addWidget(pickerRow(tr("Appearance"), m_mode, this));
    connect(m_mode, &SegmentedControl::chosen, this, [&model](int id) { model.setAppearanceMode(AppearanceMode(id)); });

    auto *accentRow = new QWidget(this);
    auto *accent = new QHBoxLayout(accentRow);
    accent->setContentsMargins(0, 3, 0, 3);
    accent->setSpacing(8);
    auto *accentTitle = new QLabel(tr("Accent colour"), accentRow);
    QFont headline = accentTitle->font();
    headline.setWeight(QFont::Medium);
    accentTitle->setFont(headline);
    accent->addWidget(accentTitle);
    accent->addStretch(1);
    // Shows the palette's highlight colour; refresh reads the palette again each time, so later
    // palette changes show from the next refresh.
    m_system = new ColorSwatch(QApplication::palette().color(QPalette::Highlight), 26, true, accentRow);
    m_system->setSymbol(QStringLiteral("macwindow"), Qt::white);
    m_system->setToolTip(tr("System"));
    m_system->setAccessibleName(tr("System"));
    accent->addWidget(m_system);
    // nullopt stands for the system accent: no stored hex.
    connect(m_system, &ColorSwatch::clicked, this, [this] { tapSwatch(std::nullopt); });
    for (const AccentPreset &preset : Style::accentPresets()) {
        auto *swatch = new ColorSwatch(colorFromHex(preset.hex), 26, true, accentRow);
        swatch->setToolTip(preset.name);
        swatch->setAccessibleName(preset.name);
        accent->addWidget(swatch);
        // Copied for each preset, so each lambda keeps its own hex.
        const QString hex = preset.hex;
        connect(swatch, &ColorSwatch::clicked, this, [this, hex] { tapSwatch(hex); });
        m_presets.push_back(swatch);
    }
    accent->addSpacing(4);
    m_custom = new ColorSwatch(m_customAccent, 26, true, accentRow);
    m_custom->setToolTip(tr("Custom colour"));
    m_custom->setAccessibleName(tr("Custom colour"));
    accent->addWidget(m_custom);
    connect(m_custom, &ColorSwatch::clicked, this, &AppearanceTab::openPanel);
    column->addWidget(accentRow);

    column->addWidget(makeSectionHeader(tr("Switch animation"), this));
    m_look = new QComboBox(this);
    for (const LookEntry &entry : looks)
        m_look->addItem(tr(entry.label), int(entry.look));
    column->addWidget(pickerRow(tr("Animation"), m_look, this));
    // activated fires only on a user choice, so setting the index in refresh stores nothing. Only
    // the look is passed; speed and intensity go as nullopt.
    connect(m_look, &QComboBox::activated, this, [this, &model](int index) {
        model.stampSwitchAnimation(SwitchLook(m_look->itemData(index).toInt()), std::nullopt, std::nullopt);
    });
    auto *previewRow = new QWidget(this);
    auto *preview = new QHBoxLayout(previewRow);
    preview->setContentsMargins(0, 3, 0, 3);
    m_description = new QLabel(previewRow);
    m_description->setWordWrap(true);
    m_description->setForegroundRole(QPalette::PlaceholderText);
    preview->addWidget(m_description, 1);
    m_preview = new QPushButton(tr("Preview"), previewRow);
    preview->addWidget(m_preview);
    connect(m_preview, &QPushButton::clicked, this, [&model] {
        if (model.onPreviewTransition)
            model.onPreviewTransition();
    });
    column->addWidget(previewRow);
    m_speed = segments(tr("Speed"),
                       {{tr("Slow"), int(SwitchSpeed::slow)},
                        {tr("Normal"), int(SwitchSpeed::normal)},
                        {tr("Fast"), int(SwitchSpeed::fast)}},
                       this);
    m_speedRow = pickerRow(tr("Speed"), m_speed, this);
    column->addWidget(m_speedRow);
    // Speed alone is passed, with look and intensity as nullopt; the intensity control below
    // passes only its own value in the same way.
    connect(m_speed, &SegmentedControl::chosen, this,
            [&model](int id) { model.stampSwitchAnimation(std::nullopt, SwitchSpeed(id), std::nullopt); });
    m_intensity = segments(tr("Intensity"),
                           {{tr("Subtle"), int(SwitchIntensity::subtle)},
                            {tr("Medium"), int(SwitchIntensity::medium)},
                            {tr("Strong"), int(SwitchIntensity::strong)}},
                           this);
    m_intensityRow = pickerRow(tr("Intensity"), m_intensity, this);
    column->addWidget(m_intensityRow);
    connect(m_intensity, &SegmentedControl::chosen, this,
            [&model](int id) { model.stampSwitchAnimation(std::nullopt, std::nullopt, SwitchIntensity(id)); });

    column->addWidget(makeSectionHeader(tr("Panel icon animation"), this));
    m_menuBar = segments(tr("Panel icon animation"),
                         {{tr("Still"), int(MenuBarAnimation::none)},
                          {tr("Nudge"), int(MenuBarAnimation::nudge)},
                          {tr("Mirror"), int(MenuBarAnimation::mirror)}},
                         this);
    column->addWidget(pickerRow(tr("Animation"), m_menuBar, this));
    connect(m_menuBar, &SegmentedControl::chosen, this,
            [&model](int id) { model.setMenuBarAnimation(MenuBarAnimation(id)); });
    SegmentedControl::shareWidth({m_speed, m_intensity, m_menuBar});
    column->addWidget(new DesktopWallpaperEditor(context, this));
    column->addStretch(1);

    // Shown with the stored accent, or the default one for the system's; showing stores nothing.
    const std::optional<QString> &stored = model.config().settings.appearance.accentHex;
    setCustomAccent(colorFromHex(stored.value_or(Appearance::defaultAccentHex)));
    connect(&model, &SettingsModel::changed, this, &AppearanceTab::refresh);
    refresh();
}

// Looks that behave alike share a sentence: the four bands, and frost with soft. Dark breaks out
// of the switch to the last return, which also answers any value not listed.
QString AppearanceTab::describe(SwitchLook look)
{
    switch (look) {
    case SwitchLook::none:
        return tr("No animation on switch — the desktop simply changes.");
    case SwitchLook::vertical:
    case SwitchLook::horizontal:
    case SwitchLook::angledDown:
    case SwitchLook::angledUp:
        return tr("A band of blur sweeps across the desktop while the files change.");
    case SwitchLook::frost:
    case SwitchLook::soft:
        return tr("A blur settles over the desktop while the files change, then clears.");
    case SwitchLook::dark:
        break;
    }
    return tr("A dark blur settles over the desktop while the files change, then clears.");
}

// With the override set, only the custom swatch is selected. Otherwise no stored hex selects the
// system swatch, a hex that matches a preset ignoring case ("#3A7BD5" matches "#3a7bd5") selects
// that preset, and any other hex selects the custom swatch.
void AppearanceTab::refresh()
{
    const AppSettings &settings = m_context.model.config().settings;
    m_mode->setCurrent(int(settings.appearance.mode));
    const std::optional<QString> &hex = settings.appearance.accentHex;
    const QString stored = hex.value_or(QString());
    bool preset = false;
    // m_presets was built from Style::accentPresets() in the same order, so index i names the same
    // preset in both.
    for (std::size_t i = 0; i < m_presets.size(); ++i) {
        const bool same = stored.compare(Style::accentPresets()[i].hex, Qt::CaseInsensitive) == 0;
        preset = preset || same;
        m_presets[i]->setSelected(same && !m_customSelectedOverride);
    }
    m_system->setColor(QApplication::palette().color(QPalette::Highlight));
    m_system->setSelected(!hex && !m_customSelectedOverride);
    m_custom->setSelected((hex && !preset) || m_customSelectedOverride);

    {
        // setCurrentIndex emits currentIndexChanged; the blocker keeps it quiet, and activated is
        // not sent for it.
        const QSignalBlocker blocker(m_look);
        m_look->setCurrentIndex(m_look->findData(int(settings.switchLook)));
    }
    m_description->setText(describe(settings.switchLook));
    m_preview->setEnabled(settings.switchLook != SwitchLook::none);
    // With no animation the preview is disabled and the speed and intensity rows hide; their
    // values are still set, so they are right when shown again.
    const bool animated = settings.switchLook != SwitchLook::none;
    m_speedRow->setVisible(animated);
    m_intensityRow->setVisible(animated);
    m_speed->setCurrent(int(settings.switchSpeed));
    m_intensity->setCurrent(int(settings.switchIntensity));
    m_menuBar->setCurrent(int(settings.menuBarAnimation));
}

void AppearanceTab::setCustomAccent(const QColor &color)
{
    // Kept so that the colour panel opens from the colour this swatch shows.
    m_customAccent = color;
    m_custom->setColor(color);
    // The pencil is drawn in the colour glyphColor gives for the swatch colour.
    m_custom->setSymbol(QStringLiteral("pencil"), glyphColor(color));
}

void AppearanceTab::tapSwatch(const std::optional<QString> &hex)
{
    // A colour from the panel still waiting to be stored must not undo this choice.
    m_context.accentCommit.cancel();
    // A preset also becomes the custom swatch's colour; the system choice leaves the custom colour
    // as it was. refresh runs here as well, so the cleared override shows whatever the model
    // signals.
    m_customSelectedOverride = false;
    if (hex)
        setCustomAccent(colorFromHex(*hex));
    m_context.model.setAccent(hex);
    refresh();
}

void AppearanceTab::openPanel()
{
    // Nothing opens without a dialog service. The callbacks may run after this tab is gone, so
    // they reach it only through the QPointer and otherwise use the model and commit pointers.
    if (!m_context.services.dialogs)
        return;
    QPointer<AppearanceTab> self(this);
    SettingsModel *model = &m_context.model;
    DebouncedCommit *commit = &m_context.accentCommit;
    m_context.services.dialogs->showColorPanel(
        window(), m_customAccent,
        [self, model, commit](const QColor &color) {
            // Each colour from the panel shows on the swatch at once; storing waits for the
            // debounced commit.
            if (self)
                self->setCustomAccent(color);
            const QString hex = hexString(color);
            // Holds its own value: it stores even when the page is gone by then.
            commit->start([model, hex] {
                const QString stored = model->config().settings.appearance.accentHex.value_or(QString());
                // Writes only when the hex differs from the stored one, ignoring case, so a colour
                // equal to the stored one stores nothing.
                if (stored.compare(hex, Qt::CaseInsensitive) != 0)
                    model->setAccent(hex);
            });
        },
        [self] {
            if (!self)
                return;
            // Keeps the custom swatch marked, even when the chosen colour equals a preset, until a
            // swatch is tapped.
            self->m_customSelectedOverride = true;
            self->refresh();
        });
}

} // namespace quorvane
