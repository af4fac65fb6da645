/*
 * Pads segmented-control labels with hair spaces so that several groups of segments come out about
 * equally wide. width measures a set of labels by building a SegmentedControl that is never shown.
 * spread distributes n hair spaces around the labels, pad searches n for the width nearest a
 * target, and table pads each group towards the widest group. lookUp keeps one table per caller
 * and rebuilds it whenever the translated labels change.
 */
#include "SettingsViews/SegmentPadding.h"

#include "SettingsViews/SegmentedControl.h"

#include <QCoreApplication>

#include <cmath>

namespace quorvane {

namespace SegmentPadding {

double width(const QStringList &labels)
{
    // Never shown; only its sizeHint width is used.
    SegmentedControl control;
    for (int i = 0; i < labels.size(); ++i)
        control.addSegment(labels[i], i);
    control.setCurrent(0);
    return control.sizeHint().width();
}

QStringList spread(int n, const QStringList &labels)
{
    const qsizetype c = labels.size();
    // With no labels or no spaces to add, the labels come back unchanged.
    if (c == 0 || n <= 0)
        return labels;
    // There are 2c slots, one before and one after each label, filled in turn. For 3 labels and n
    // = 4, the counters are 1,1,1,1,0,0: the first two labels get one hair space on each side and
    // the third gets none.
    std::vector<int> counters(std::size_t(2 * c), 0);
    for (int i = 0; i < n; ++i)
        ++counters[std::size_t(i % (2 * c))];
    QStringList padded;
    for (qsizetype k = 0; k < c; ++k)
        padded << QString(counters[std::size_t(2 * k)], QChar(0x200A)) + labels[k]
                + QString(counters[std::size_t(2 * k + 1)], QChar(0x200A));
    return padded;
}

QStringList pad(const QStringList &labels, double target, const WidthFunction &width)
{
    QStringList best = labels;
    double bestDistance = std::abs(width(labels) - target);
    // At most 24 hair spaces per label are tried.
    const int limit = 24 * int(labels.size());
    for (int n = 1; n <= limit; ++n) {
        const QStringList candidate = spread(n, labels);
        const double w = width(candidate);
        const double d = std::abs(w - target);
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
        // The search stops at the first candidate wider than the target, after it has been
        // compared, so an overshoot that is the closest is still kept.
        if (w > target)
            break;
    }
    return best;
}

QHash<QString, QString> table(const std::vector<QStringList> &groups, const WidthFunction &width)
{
    double target = 0;
    // The target is the widest group's unpadded width, so that group gains padding only when some
    // n comes closer than none.
    for (const QStringList &group : groups)
        target = std::max(target, width(group));
    QHash<QString, QString> result;
    for (const QStringList &group : groups) {
        const QStringList padded = pad(group, target, width);
        for (qsizetype i = 0; i < group.size(); ++i)
            result.insert(group[i], padded[i]);
    }
    return result;
}

} // namespace SegmentPadding

namespace {

using Groups = std::vector<std::vector<const char *>>;

// The label padded as the groups' labels are in the language shown now: the table is made again
// when the translation of a label differs from the one it was made of.
QString lookUp(const char *context, const Groups &sources, QHash<QString, QString> &table, QStringList &madeOf,
               const QString &label)
{
    std::vector<QStringList> groups;
    QStringList all;
    for (const auto &group : sources) {
        QStringList texts;
        for (const char *source : group)
            texts << QCoreApplication::translate(context, source);
        all += texts;
        groups.push_back(texts);
    }
    // Translations are fetched on every call, but the table is rebuilt only when one of them
    // differs from those it was built from, such as after a language change.
    if (all != madeOf) {
        table = SegmentPadding::table(groups, SegmentPadding::width);
        madeOf = all;
    }
    // A label that is in no group is returned unchanged.
    return table.value(label, label);
}

} // namespace

QString AppearanceSegmentLabels::padded(const QString &label)
{
    // QT_TRANSLATE_NOOP only marks the sources for translation; lookUp translates them at call
    // time in the same context.
    static const Groups groups{{QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Slow"), QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Normal"),
                                QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Fast")},
                               {QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Subtle"), QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Medium"),
                                QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Strong")},
                               {QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Still"), QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Nudge"),
                                QT_TRANSLATE_NOOP("quorvane::AppearanceTab", "Mirror")}};
    // These statics keep this function's table across calls, apart from the other function's
    // table.
    static QHash<QString, QString> table;
    static QStringList madeOf;
    return lookUp("quorvane::AppearanceTab", groups, table, madeOf, label);
}

QString DockSegmentLabels::padded(const QString &label)
{
    static const Groups groups{{QT_TRANSLATE_NOOP("quorvane::FloatingDockTab", "System"), QT_TRANSLATE_NOOP("quorvane::FloatingDockTab", "Small"),
                                QT_TRANSLATE_NOOP("quorvane::FloatingDockTab", "Medium"), QT_TRANSLATE_NOOP("quorvane::FloatingDockTab", "Big")},
                               {QT_TRANSLATE_NOOP("quorvane::FloatingDockTab", "Solid"), QT_TRANSLATE_NOOP("quorvane::FloatingDockTab", "Glass"),
                                QT_TRANSLATE_NOOP("quorvane::FloatingDockTab", "Clear glass")}};
    static QHash<QString, QString> table;
    static QStringList madeOf;
    return lookUp("quorvane::FloatingDockTab", groups, table, madeOf, label);
}

} // namespace quorvane
