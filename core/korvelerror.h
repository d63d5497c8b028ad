#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringView>
#include <exception>

namespace korvel {

// A file name or path as messages show it: control characters, and the
// invisible characters that break lines or reorder text, written as escapes
// ("\n", "\t", "\x1B", "\u202E"), so a name never reaches a terminal or an
// error box as raw control codes. Everything else stays as it is.
QString shownName(QStringView name);

// The system's text for an errno value ("Permission denied").
QString reasonText(int errnum);

// The one error type of the program. Core code throws it when a file cannot be
// opened, created or written, or a list is read at an index it does not have.
// Every window handler runs inside a guard (ui/common/guard.h) that catches it
// and shows its text in an error box; nothing throws through Qt's event loop.
//
// The file errors name the file (escaped as shownName does) and, on a second
// line, say why, where that is known.
//
// The texts the core gives the user (errors, notices) are translated through
// KorvelError::tr: in the user's language where the program installed a
// translation (the windows do), else as written (korvel-cli).
class KorvelError : public std::exception
{
    Q_DECLARE_TR_FUNCTIONS(KorvelError)

public:
    explicit KorvelError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) { }

    const QString &text() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    static KorvelError cannotOpenFile(const QString &path, const QString &reason = QString())
    {
        return KorvelError(withReason(tr("Cannot open file %1").arg(shownName(path)), reason));
    }
    static KorvelError cannotCreateFile(const QString &path, const QString &reason = QString())
    {
        return KorvelError(withReason(tr("Cannot create file %1").arg(shownName(path)), reason));
    }
    // A write that failed part way; with a path, the second line names the
    // file and says why.
    static KorvelError streamWriteError(const QString &path = QString(), const QString &reason = QString())
    {
        const QString text = tr("Stream write error");
        if (path.isEmpty())
            return KorvelError(text);
        return KorvelError(text + u'\n' + shownName(path)
                           + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
    }
    static KorvelError listIndexOutOfBounds(qsizetype index)
    {
        return KorvelError(tr("List index out of bounds (%1)").arg(index));
    }

private:
    static QString withReason(const QString &first, const QString &reason)
    {
        return reason.isEmpty() ? first : first + u'\n' + reason;
    }

    QString m_text;
    QByteArray m_utf8;
};

} // namespace korvel
