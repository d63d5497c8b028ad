// Writes the pages of support/charsetpages.h into a folder, for the browser
// test that opens them in Chromium: writecharsetpages FOLDER
#include "support/charsetpages.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: writecharsetpages FOLDER\n", stderr);
        return 2;
    }
    for (const CharsetPage &page : charsetPages()) {
        QFile file(QFile::decodeName(argv[1]) + u'/' + QString::fromLatin1(page.name) + QStringLiteral(".htm"));
        if (!file.open(QIODevice::WriteOnly) || file.write(page.bytes) != page.bytes.size()) {
            std::fprintf(stderr, "writecharsetpages: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
