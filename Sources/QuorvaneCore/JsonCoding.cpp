/*
 * Reads typed values out of Qt JSON objects and writes strings as compact JSON bytes. Every reader
 * throws DecodeError naming the key when a value is missing or of another type. Because find
 * treats null like absent, the fallback and optional readers return their default only then, and
 * still throw on a present value of the wrong type. The writers size their output for the worst
 * case, write raw bytes into it, then trim it to what was written.
 */
#include "JsonCoding.h"

#include <cmath>
#include <limits>

namespace quorvane::json {

namespace {

// Never returns, so the checking readers need no value after calling it.
[[noreturn]] void mismatch(QLatin1StringView what, const char *expected)
{
    throw DecodeError(QStringLiteral("Expected to decode %1 for key %2 but found another type")
                          .arg(QLatin1StringView(expected), what));
}

} // namespace

// A key holding null or undefined reads as absent here, and so in every reader built on find.
std::optional<QJsonValue> find(const QJsonObject &object, QLatin1StringView key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd() || it->isNull() || it->isUndefined())
        return std::nullopt;
    return *it;
}

QJsonValue require(const QJsonObject &object, QLatin1StringView key)
{
    if (auto v = find(object, key))
        return *v;
    throw DecodeError(QStringLiteral("No value associated with key %1").arg(key));
}

bool toBool(const QJsonValue &value, QLatin1StringView what)
{
    if (!value.isBool())
        mismatch(what, "Bool");
    return value.toBool();
}

qint64 toInteger(const QJsonValue &value, QLatin1StringView what)
{
    if (!value.isDouble())
        mismatch(what, "Int");
    const double d = value.toDouble();
    // An integer held exactly keeps its precision; a number with a fraction or outside the
    // range of a 64-bit integer fails.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        throw DecodeError(QStringLiteral("Number for key %1 does not fit an integer").arg(what));
    // With 3.0 the result is 3. Both 2.5 and 9223372036854775808.0 (2^63, the first value past
    // qint64) fail the check above, while -2^63 passes. The qint64(d) argument is only the default
    // that toInteger falls back to.
    return value.toInteger(qint64(d));
}

std::uint32_t toUInt32(const QJsonValue &value, QLatin1StringView what)
{
    // The range is checked on the 64-bit value, so -1 and 4294967296 both fail instead of
    // wrapping.
    const qint64 v = toInteger(value, what);
    if (v < 0 || v > qint64(std::numeric_limits<std::uint32_t>::max()))
        throw DecodeError(QStringLiteral("Number for key %1 does not fit an unsigned 32-bit integer").arg(what));
    return std::uint32_t(v);
}

double toNumber(const QJsonValue &value, QLatin1StringView what)
{
    if (!value.isDouble())
        mismatch(what, "Double");
    return value.toDouble();
}

QString toText(const QJsonValue &value, QLatin1StringView what)
{
    if (!value.isString())
        mismatch(what, "String");
    return value.toString();
}

QJsonObject toObject(const QJsonValue &value, QLatin1StringView what)
{
    if (!value.isObject())
        mismatch(what, "Dictionary");
    return value.toObject();
}

QJsonArray toArray(const QJsonValue &value, QLatin1StringView what)
{
    if (!value.isArray())
        mismatch(what, "Array");
    return value.toArray();
}

QStringList toStringList(const QJsonValue &value, QLatin1StringView what)
{
    const QJsonArray array = toArray(value, what);
    QStringList out;
    out.reserve(array.size());
    for (const QJsonValue &element : array)
        out.append(toText(element, what));
    return out;
}

QUuid toUuid(const QJsonValue &value, QLatin1StringView what)
{
    // Only a 36-character string is parsed, so a braced form fails; a parse that yields a null id
    // is refused except for the one literal compared below.
    const QString raw = toText(value, what);
    // Exactly the 36-character 8-4-4-4-12 form, in either case.
    const QUuid id = raw.size() == 36 ? QUuid::fromString(raw) : QUuid();
    if (id.isNull() && raw != QLatin1StringView("00000000-0000-0000-0000-000000000000"))
        throw DecodeError(QStringLiteral("Attempted to decode UUID from invalid UUID string for key %1").arg(what));
    return id;
}

// A default is used only when the key is absent or null; a present value of another type still
// throws, as in the other fallback readers.
bool boolean(const QJsonObject &object, QLatin1StringView key, bool fallback)
{
    auto v = find(object, key);
    return v ? toBool(*v, key) : fallback;
}

qint64 integer(const QJsonObject &object, QLatin1StringView key, qint64 fallback)
{
    auto v = find(object, key);
    return v ? toInteger(*v, key) : fallback;
}

double number(const QJsonObject &object, QLatin1StringView key, double fallback)
{
    auto v = find(object, key);
    return v ? toNumber(*v, key) : fallback;
}

QString text(const QJsonObject &object, QLatin1StringView key, const QString &fallback)
{
    auto v = find(object, key);
    return v ? toText(*v, key) : fallback;
}

QStringList stringList(const QJsonObject &object, QLatin1StringView key)
{
    auto v = find(object, key);
    return v ? toStringList(*v, key) : QStringList();
}

std::optional<QString> optionalText(const QJsonObject &object, QLatin1StringView key)
{
    auto v = find(object, key);
    if (!v)
        return std::nullopt;
    return toText(*v, key);
}

std::optional<double> optionalNumber(const QJsonObject &object, QLatin1StringView key)
{
    auto v = find(object, key);
    if (!v)
        return std::nullopt;
    return toNumber(*v, key);
}

std::optional<qint64> optionalInteger(const QJsonObject &object, QLatin1StringView key)
{
    auto v = find(object, key);
    if (!v)
        return std::nullopt;
    return toInteger(*v, key);
}

QJsonValue fromUuid(const QUuid &id)
{
    // Writes upper case without braces, 36 characters, which toUuid accepts since it takes either
    // case.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QJsonArray fromStringList(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

char *escapedUnit(char *write, char16_t unit)
{
    *write++ = '\\';
    *write++ = 'u';
    *write++ = hexDigits[(unit >> 12) & 0xF];
    *write++ = hexDigits[(unit >> 8) & 0xF];
    *write++ = hexDigits[(unit >> 4) & 0xF];
    *write++ = hexDigits[unit & 0xF];
    return write;
}

// Six bytes at most for each UTF-16 unit (an escape), and the two quotes.
char *writeString(char *write, QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    *write++ = '"';
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        // Printable ASCII other than the quote and backslash is copied as one byte.
        if (unit >= 0x20 && unit < 0x80 && unit != u'"' && unit != u'\\') {
            *write++ = char(unit);
        } else if (unit < 0x80) {
            *write++ = '\\';
            switch (unit) {
            case u'"':
                *write++ = '"';
                break;
            case u'\\':
                *write++ = '\\';
                break;
            case u'\b':
                *write++ = 'b';
                break;
            case u'\f':
                *write++ = 'f';
                break;
            case u'\n':
                *write++ = 'n';
                break;
            case u'\r':
                *write++ = 'r';
                break;
            case u'\t':
                *write++ = 't';
                break;
            default:
                write = escapedUnit(write - 1, unit);
            }
        } else if (unit < 0x800) {
            *write++ = char(0xC0 | (unit >> 6));
            *write++ = char(0x80 | (unit & 0x3F));
        } else if (unit < 0xD800 || unit > 0xDFFF) {
            *write++ = char(0xE0 | (unit >> 12));
            *write++ = char(0x80 | ((unit >> 6) & 0x3F));
            *write++ = char(0x80 | (unit & 0x3F));
        } else if (unit < 0xDC00 && i + 1 < size && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one becomes one four-byte sequence: D83D DE00
            // gives 0x1F600, written as F0 9F 98 80.
            const char32_t code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[++i] - 0xDC00);
            *write++ = char(0xF0 | (code >> 18));
            *write++ = char(0x80 | ((code >> 12) & 0x3F));
            *write++ = char(0x80 | ((code >> 6) & 0x3F));
            *write++ = char(0x80 | (code & 0x3F));
        } else {
            write = escapedUnit(write, unit);
        }
    }
    *write++ = '"';
    return write;
}

} // namespace

void appendString(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    // Makes room for the worst case, six bytes per unit plus the two quotes, then cuts back to the
    // end writeString returns: "ab" makes room for 14 bytes and keeps 4.
    out.resize(start + 6 * text.size() + 2);
    char *const end = writeString(out.data() + start, text);
    out.resize(end - out.constData());
}

void appendStringArray(QByteArray &out, const QStringList &list)
{
    // Each string may take six bytes per unit, two quotes and one comma, plus the two brackets for
    // the array: ["a","b"] makes room for 20 bytes and keeps 9.
    qsizetype most = 2;
    for (const QString &text : list)
        most += 6 * text.size() + 3;
    const qsizetype start = out.size();
    out.resize(start + most);
    char *write = out.data() + start;
    *write++ = '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *write++ = ',';
        write = writeString(write, list.at(i));
    }
    *write++ = ']';
    // Trimmed to what was written, so unused room never reaches the output.
    out.resize(write - out.constData());
}

} // namespace quorvane::json
