// Every translation is whole and up to date: lupdate, run over the sources
// into a copy of each .ts file, finds no text that is new (unfinished) or
// gone (vanished, obsolete), and every text has a translation that keeps what
// the program relies on: the same place markers (%1, %2 ...), the same
// line breaks, and a shortcut letter ("&") where the English has one.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Message
{
    QString context;
    QString source;
    QString translation;
    QString type; // "", "unfinished", "vanished" or "obsolete"
};

QList<Message> messagesOf(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            message = Message{context, {}, {}, {}};
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            messages.append(message);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

QSet<QString> placeMarkers(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (const QRegularExpressionMatch &m : marker.globalMatch(text))
        found.insert(m.captured());
    return found;
}

// How many letters the text marks as shortcut letters ("&&" is a plain "&").
int mnemonics(const QString &text)
{
    int count = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) != u'&')
            ++count;
        ++i;
    }
    return count;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyTextIsTranslated_data()
    {
        QTest::addColumn<QString>("tsFile");
        for (const QString &ts : QStringLiteral(KORVEL_TS_FILES).split(u'|'))
            QTest::newRow(qPrintable(ts.section(u'/', -1))) << ts;
    }

    void everyTextIsTranslated()
    {
        QFETCH(QString, tsFile);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(tsFile.section(u'/', -1));
        QVERIFY(QFile::copy(tsFile, copy));

        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments = QStringLiteral(KORVEL_LUPDATE_OPTIONS).split(u'|');
        arguments += QStringLiteral(KORVEL_TRANSLATED_SOURCES).split(u'|');
        arguments << QStringLiteral("-ts") << copy;
        lupdate.start(QStringLiteral(KORVEL_LUPDATE), arguments);
        QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
        const QString output = QString::fromLocal8Bit(lupdate.readAll());
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(output));
        // lupdate warns of a text it cannot place in its class, which would
        // then not be found when the program runs.
        for (const char *lost : {"Qualifying with unknown", "Cannot invoke tr() like this", "lacks Q_OBJECT macro"})
            QVERIFY2(!output.contains(QLatin1String(lost)), qPrintable(output));

        QString error;
        const QList<Message> messages = messagesOf(copy, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!messages.isEmpty());
        QStringList problems;
        for (const Message &m : messages) {
            const QString where = QStringLiteral("%1 \"%2\"").arg(m.context, m.source);
            if (!m.type.isEmpty())
                problems << QStringLiteral("%1: %2 (update_translations, then translate it)").arg(where, m.type);
            else if (m.translation.isEmpty())
                problems << where + QStringLiteral(": no translation");
            else if (placeMarkers(m.source) != placeMarkers(m.translation))
                problems << where + QStringLiteral(": other place markers in \"%1\"").arg(m.translation);
            else if (m.source.count(u'\n') != m.translation.count(u'\n'))
                problems << where + QStringLiteral(": other line breaks in \"%1\"").arg(m.translation);
            else if (mnemonics(m.translation) != qMin(mnemonics(m.source), 1))
                problems << where + QStringLiteral(": shortcut letters differ in \"%1\"").arg(m.translation);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
