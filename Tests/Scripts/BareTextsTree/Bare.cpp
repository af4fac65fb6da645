// A label and an alert whose texts reach the user untranslated or in pieces, and the same texts
// done right.
void bare(QLabel *label, Alert &alert)
{
    label->setText(QStringLiteral("Untranslated"));
    alert.informativeText = QStringLiteral("Untranslated too");
    label->setToolTip(tr("Translated"));
    label->setObjectName(QStringLiteral("notAText"));
    alert.message = tr("Move “") + label->text() + QCoreApplication::translate("Bare", "” to the Trash?");
    alert.informativeText = tr("Couldn't move it: %1").arg(label->text()) + tr(" Try again.");
    alert.message = tr("Move “%1” to the Trash?").arg(label->text());
}

// A setting row's subtitle and a notice's text over several lines, untranslated; its symbol and a
// translated notice are no texts to translate.
void rows(QWidget *parent)
{
    new SettingRow(tr("Title"),
                   QStringLiteral("A subtitle nobody "
                                  "translates."),
                   QStringLiteral("gearshape"), nullptr, parent);
    notice(QStringLiteral("info.circle"), QStringLiteral("Saved elsewhere"), false, parent);
    notice(QStringLiteral("info.circle"), tr("Translated notice"), false, parent);
}

// Translated once and kept: before the catalogue is in, or in the language of its first use.
const QString early = QCoreApplication::translate("Bare", "Made before main");
QString late()
{
    static const QString kept = tr("Kept for the run");
    const QString shown = tr("Made when shown");
    return kept + shown;
}

// A text that starts on the line after its call.
void below(Alert &alert, QLabel *label)
{
    alert.informativeText = QStringLiteral(
        "Starts on the next line");
    label->setText(tr("Translated"));
}
