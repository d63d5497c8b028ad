// The browser lookup's text handling: the cleaning of a command line
// against its steps taken one by one, the Exec unquoting giving back the
// arguments it was built from, and desktop entry values read from a file.

#include "core/association.h"
#include "fuzzcheck.h"

#include <QFile>

#include <fuzzer/FuzzedDataProvider.h>

using namespace korvel;

namespace {

// The cleaning steps, one at a time, on a std::u16string.
QString referenceClean(const QString &text)
{
    std::u16string s(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
    if (const size_t p = s.find(u'%'); p != std::u16string::npos)
        s.erase(p);
    if (!s.empty() && s.front() == u'"')
        s.erase(0, 1);
    if (!s.empty() && s.back() == u'"')
        s.pop_back();
    while (!s.empty() && (s.back() == u' ' || s.back() == u'"'))
        s.pop_back();
    if (const size_t q = s.find(u'"'); q != std::u16string::npos)
        s.erase(q);
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// One argument as a desktop entry's Exec writes it: in double quotes, with
// the four reserved characters escaped.
QString quoteArgument(const QString &arg)
{
    QString out = QStringLiteral("\"");
    for (QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

// A key file value's escapes: \s \n \t \r \\; any other pair stays.
QString referenceUnescape(const QString &v)
{
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'\\' && i + 1 < v.size()) {
            const QChar n = v[++i];
            if (n == u's')
                out += u' ';
            else if (n == u'n')
                out += u'\n';
            else if (n == u't')
                out += u'\t';
            else if (n == u'r')
                out += u'\r';
            else if (n == u'\\')
                out += u'\\';
            else
                out += QStringView(v).mid(i - 1, 2);
        } else {
            out += v[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);

    // Cleaning.
    const std::string raw = input.ConsumeRandomLengthString();
    const QString line = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    const QString cleaned = cleanProgramAssociation(line);
    FUZZ_CHECK(cleaned == referenceClean(line), "line", line, "cleaned", cleaned);
    FUZZ_CHECK(!cleaned.contains(u'%') && !cleaned.contains(u'"'), "cleaned", cleaned);

    // Exec unquoting: arguments quoted the desktop entry way come back.
    QStringList args;
    const int count = input.ConsumeIntegralInRange<int>(0, 5);
    for (int i = 0; i < count; ++i) {
        const std::string a = input.ConsumeRandomLengthString(64);
        args.append(QString::fromUtf8(a.data(), qsizetype(a.size())));
    }
    QStringList quoted;
    for (const QString &a : args)
        quoted.append(quoteArgument(a));
    const QString exec = quoted.join(u' ');
    const QStringList split = Association::splitExec(exec);
    FUZZ_CHECK(split == args, "exec", exec, "split", split.join(u'|'), "args", args.join(u'|'));

    // Any Exec text: split and rebuilt without trouble; what the rebuilt
    // line splits into again is the same list when no argument holds a quote,
    // a backslash or a line break.
    const QString anyExec = line;
    const QStringList anySplit = Association::splitExec(anyExec);
    const QString commandLine = Association::execToCommandLine(anyExec);
    bool plain = true;
    for (const QString &a : anySplit)
        plain = plain && !a.contains(u'"') && !a.contains(u'\\') && !a.contains(u'\n') && !a.isEmpty();
    if (plain)
        FUZZ_CHECK(Association::splitExec(commandLine) == anySplit, "exec", anyExec, "command line", commandLine);

    // A desktop entry with that value as its Exec key.
    std::string value = input.ConsumeRemainingBytesAsString();
    QString v = QString::fromUtf8(value.data(), qsizetype(value.size()));
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString path = fuzzScratchDir() + QStringLiteral("/entry.desktop");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write("[Desktop Entry]\nType=Application\nExec=" + v.toUtf8() + "\n");
    file.close();
    const QString readExec = Association::desktopEntryExec(path);
    FUZZ_CHECK(readExec == referenceUnescape(v.trimmed()), "value", v, "read", readExec);
    return 0;
}
