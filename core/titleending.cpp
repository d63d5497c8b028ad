#include "titleending.h"

#include <QRegularExpression>

#include <algorithm>

namespace korvel {

namespace {

// The length of text without the white space at its end.
qsizetype trimmedLength(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return n;
}

// Whether text holds something before position end other than white space.
bool hasTextBefore(const QString &text, qsizetype end)
{
    for (qsizetype i = 0; i < end; ++i) {
        if (!text.at(i).isSpace())
            return true;
    }
    return false;
}

// The length of the ending that all descriptions share, white space at
// their ends left out.
qsizetype commonSuffixLength(const QStringList &descriptions)
{
    const QString &first = descriptions.first();
    qsizetype common = trimmedLength(first);
    for (qsizetype d = 1; d < descriptions.size() && common > 0; ++d) {
        const QString &other = descriptions.at(d);
        const qsizetype otherLength = trimmedLength(other);
        qsizetype n = 0;
        const qsizetype firstLength = trimmedLength(first);
        while (n < common && n < otherLength && first.at(firstLength - 1 - n) == other.at(otherLength - 1 - n))
            ++n;
        common = n;
    }
    return common;
}

// The length, from the end of a trimmed description, of each possible
// ending: each separator in the common part, longest first.
QList<qsizetype> endingLengths(const QString &first, qsizetype firstLength, qsizetype common)
{
    static const QRegularExpression separator(QStringLiteral(
        "\\s+(?:\u2014|\u2013|-|\\||\u00b7|\u2022|\u00bb|::|&(?:mdash|ndash|middot|bull|raquo|vert|verbar);"
        "|&#(?:8212|8211|183|8226|187|124|x2014|x2013|xb7|x2022|xbb|x7c);)\\s+\\S"));
    QList<qsizetype> lengths;
    const qsizetype start = firstLength - common;
    // A separator's white space may reach before the common part when the
    // descriptions have different amounts of it; its first white space
    // inside the common part counts.
    for (qsizetype p = start; p < firstLength; ++p) {
        if (!first.at(p).isSpace() || (p > start && first.at(p - 1).isSpace()))
            continue;
        const QRegularExpressionMatch m =
            separator.match(first, p, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (m.hasMatch() && m.capturedEnd() <= firstLength)
            lengths.append(firstLength - p);
    }
    return lengths;
}

qsizetype endingLength(const QStringList &descriptions)
{
    if (descriptions.size() < 2)
        return 0;
    const QString &first = descriptions.first();
    const qsizetype firstLength = trimmedLength(first);
    const qsizetype common = commonSuffixLength(descriptions);
    for (const qsizetype length : endingLengths(first, firstLength, common)) {
        const bool leavesText = std::all_of(descriptions.begin(), descriptions.end(), [length](const QString &d) {
            return hasTextBefore(d, trimmedLength(d) - length);
        });
        if (leavesText)
            return length;
    }
    return 0;
}

} // namespace

QString commonTitleEnding(const QStringList &descriptions)
{
    const qsizetype length = endingLength(descriptions);
    if (length == 0)
        return QString();
    const QString &first = descriptions.first();
    const qsizetype end = trimmedLength(first);
    return first.sliced(end - length, length).trimmed();
}

QStringList trimCommonTitleEnding(const QStringList &descriptions)
{
    const qsizetype length = endingLength(descriptions);
    if (length == 0)
        return descriptions;
    QStringList trimmed;
    trimmed.reserve(descriptions.size());
    for (const QString &d : descriptions) {
        QString kept = d.left(trimmedLength(d) - length);
        kept.truncate(trimmedLength(kept));
        trimmed.append(kept);
    }
    return trimmed;
}

} // namespace korvel
