#pragma once

#include <QString>
#include <exception>

namespace korvel {

// The one error type of the program. Core code throws it when a file cannot be
// opened, created or written, or a list is read at an index it does not have.
// Every window handler runs inside a guard (ui/common/guard.h) that catches it
// and shows its text in an error box; nothing throws through Qt's event loop.
class KorvelError : public std::exception
{
public:
    explicit KorvelError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) { }

    const QString &text() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    static KorvelError cannotOpenFile(const QString &path)
    {
        return KorvelError(QStringLiteral("Cannot open file %1").arg(path));
    }
    static KorvelError cannotCreateFile(const QString &path)
    {
        return KorvelError(QStringLiteral("Cannot create file %1").arg(path));
    }
    static KorvelError streamWriteError() { return KorvelError(QStringLiteral("Stream write error")); }
    static KorvelError listIndexOutOfBounds(qsizetype index)
    {
        return KorvelError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }

private:
    QString m_text;
    QByteArray m_utf8;
};

} // namespace korvel
