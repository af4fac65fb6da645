#include "Names.h"

#include <QStringDecoder>

namespace quorvane {

std::optional<QString> nameFromBytes(QByteArrayView bytes)
{
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
    if (ascii)
        return QString::fromLatin1(bytes);
    // QString::fromUtf8 drops a leading byte-order mark: the decoder is told to keep it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString name = decoder(bytes);
    if (decoder.hasError() || QByteArrayView(name.toUtf8()) != bytes)
        return std::nullopt;
    return name;
}

} // namespace quorvane
