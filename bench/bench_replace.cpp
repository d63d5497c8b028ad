// Replace all, timed.
//
//   bench_replace core FILE WORD REPLACEMENT [OUT]
//       reads FILE, replaces every WORD (match case on) as the replace-all
//       action does on a plain string, writes the result to OUT if given;
//       prints the median milliseconds of the replace-all alone over
//       KORVEL_BENCH_RUNS runs (default 7) after one warm-up, each on the text
//       as read.
//   bench_replace pane FILE WORD REPLACEMENT [OUT]
//       the same through a real text widget (offscreen): loads FILE into a
//       QPlainTextEdit and times the replace-all action on the pane.
//
// bench/run sets the replace-all beside `sed 's/WORD/REPLACEMENT/g' FILE > OUT`
// (which reads, replaces and writes); OUT lets it check that both give the
// same bytes.

#include "core/textfile.h"
#include "core/textsearch.h"
#include "ui/common/plaintextpane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace korvel;

namespace {

class StringPane : public SearchPane
{
public:
    QString m_text;
    qsizetype m_caret = 0;

    QString text() const override { return m_text; }
    qsizetype textLength() const override { return m_text.size(); }
    qsizetype selStart() const override { return m_caret; }
    qsizetype selLength() const override { return 0; }
    QString selectedText() const override { return {}; }
    void setFocusToPane() override { }
    void setSelection(qsizetype start, qsizetype) override { m_caret = start; }
    void replaceSelection(const QString &) override { }
    void clearModified() override { }
    void replaceRanges(const QList<TextRange> &rs, const QString &t, qsizetype caret) override
    {
        // One pass building the new text.
        QString out;
        out.reserve(m_text.size() + rs.size() * t.size());
        qsizetype at = 0;
        for (const TextRange &r : rs) {
            out.append(QStringView(m_text).mid(at, r.start - at));
            out.append(t);
            at = r.start + r.length;
        }
        out.append(QStringView(m_text).mid(at));
        m_text = std::move(out);
        m_caret = caret;
    }
};

// Processor time of this process in milliseconds: the figure that does not
// depend on how busy the machine is.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_replace core|pane FILE WORD REPLACEMENT [OUT]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5)
        return usage();
    const QByteArray mode = argv[1];
    if (mode != "core" && mode != "pane")
        return usage();
    std::unique_ptr<QCoreApplication> app;
    if (mode == "pane") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QString file = QString::fromLocal8Bit(argv[2]);
    const QString word = QString::fromLocal8Bit(argv[3]);
    const QString replacement = QString::fromLocal8Bit(argv[4]);
    const QString out = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();

    int boxes = 0;
    const SearchBehaviour behaviour{false, [&] { ++boxes; }};
    LoadedText loaded = TextFile::read(file);
    QElapsedTimer timer;
    QString result;
    if (mode == "core") {
        const QString crlf = TextFile::toCrLf(loaded.text);
        const int runs = qMax(
            1, qEnvironmentVariableIsSet("KORVEL_BENCH_RUNS") ? qEnvironmentVariableIntValue("KORVEL_BENCH_RUNS") : 7);
        std::vector<double> times;
        double cpu = 0;
        StringPane pane;
        for (int i = 0; i <= runs; ++i) {
            pane.m_text = crlf;
            pane.m_caret = 0;
            boxes = 0;
            timer.start();
            const double cpuStart = cpuMs();
            replaceAction(pane, word, replacement, FindOption::frReplaceAll | FindOption::frMatchCase, behaviour);
            if (i > 0) {
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
                cpu += cpuMs() - cpuStart;
            }
        }
        std::sort(times.begin(), times.end());
        const double median =
            times.size() % 2 ? times[times.size() / 2] : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
        std::printf("replace-all %.3f ms median of %d runs (processor %.0f ms a run)\n", median, runs, cpu / runs);
        if (!out.isEmpty())
            result = TextFile::toLf(pane.m_text);
    } else {
        QPlainTextEdit edit;
        edit.resize(800, 600);
        edit.show();
        edit.setPlainText(loaded.text);
        app->processEvents();
        PlainTextPane pane(&edit);
        timer.start();
        const double cpu = cpuMs();
        replaceAction(pane, word, replacement, FindOption::frReplaceAll | FindOption::frMatchCase, behaviour);
        app->processEvents();
        const qint64 ms = timer.elapsed();
        std::printf("replace-all in the pane %lld ms (processor %.0f ms)\n", static_cast<long long>(ms), cpuMs() - cpu);
        if (!out.isEmpty())
            result = edit.toPlainText();
    }
    if (!out.isEmpty())
        TextFile::write(out, result, loaded.format);
    return boxes == 1 ? 0 : 1;
}
