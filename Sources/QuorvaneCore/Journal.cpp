/*
 * Converts a switch's journal between its fields and JSON. fromJson and toJson go through
 * QJsonObject, while toCompactJson builds journal.json's bytes directly with the json helpers,
 * writing the keys in alphabetical order.
 */
#include "Journal.h"

#include "JsonCoding.h"

namespace quorvane {

using namespace Qt::Literals::StringLiterals;

// Every key goes through json::require, so a missing or null key throws DecodeError, as does a
// value of the wrong type, including any non-string element in either list.
Journal Journal::fromJson(const QJsonObject &object)
{
    Journal j;
    j.fromWorkspace = json::toText(json::require(object, "fromWorkspace"_L1), "fromWorkspace"_L1);
    j.toWorkspace = json::toText(json::require(object, "toWorkspace"_L1), "toWorkspace"_L1);
    j.outgoing = json::toStringList(json::require(object, "outgoing"_L1), "outgoing"_L1);
    j.incoming = json::toStringList(json::require(object, "incoming"_L1), "incoming"_L1);
    return j;
}

QJsonObject Journal::toJson() const
{
    return QJsonObject{{QStringLiteral("fromWorkspace"), fromWorkspace},
                       {QStringLiteral("toWorkspace"), toWorkspace},
                       {QStringLiteral("outgoing"), json::fromStringList(outgoing)},
                       {QStringLiteral("incoming"), json::fromStringList(incoming)}};
}

QByteArray Journal::toCompactJson() const
{
    // The keys in QJsonObject's order.
    QByteArray out;
    // This is only a first guess at the size: the append helpers resize as they write, so a short
    // guess costs no more than a reallocation.
    out.reserve(64 + 16 * (outgoing.size() + incoming.size()));
    out.append("{\"fromWorkspace\":");
    json::appendString(out, fromWorkspace);
    out.append(",\"incoming\":");
    json::appendStringArray(out, incoming);
    out.append(",\"outgoing\":");
    json::appendStringArray(out, outgoing);
    out.append(",\"toWorkspace\":");
    json::appendString(out, toWorkspace);
    out.append('}');
    return out;
}

} // namespace quorvane
