#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace quorvane {

// The catalogues the application's texts are read through while it runs, installed for as long as
// this object lives:
// - the English forms of the texts that count something ("1 item", "3 items"), built into the
//   executable: the sources write such a text once, as "%n item(s)";
// - Qt's own catalogue for the user's language (its dialogs' buttons and titles), where the system
//   has one;
// - the application's catalogue for the user's language, when the install holds one:
//   share/quorvane/translations/quorvane_<locale>.qm next to the executable's bin folder.
// Every text is translated when it is shown, so it follows the catalogues installed by then.
class Translations {
public:
    Translations(const QLocale &locale, const QString &folder);
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // The folder an install keeps its catalogues in, for an executable in applicationDir.
    static QString folderFor(const QString &applicationDir);

    // Whether a catalogue of the application's own texts for the locale was found.
    bool ownCatalogue() const { return m_own; }
    // Whether Qt's catalogue for the locale was found.
    bool qtCatalogue() const { return m_qt; }

private:
    QTranslator m_english;
    QTranslator m_qtTexts;
    QTranslator m_ownTexts;
    bool m_qt = false;
    bool m_own = false;
};

} // namespace quorvane
