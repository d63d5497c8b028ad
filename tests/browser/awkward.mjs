// The awkward names and titles every browser test uses, the server the pages
// are fetched from, and the walk with the Tab key.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

// Pages whose names and titles a browser would otherwise take for URL syntax
// or markup. title is the text between the page's title tags; shown is what
// a browser shows for it. A page whose name or title ran as a script sets
// window.pwned.
export const AWKWARD = [
    { file: 'a#b.htm', title: 'Hash &amp; more', shown: 'Hash & more' },
    { file: 'why?.htm', title: 'Why?' },
    { file: '50%.htm', title: 'Fifty per cent' },
    { file: '%41.htm', title: 'Percent, four, one' },
    { file: 'q"uote.htm', title: 'He said "hi"' },
    { file: 'back\\slash.htm', title: 'Back\\slash' },
    { file: 'café.htm', title: 'Café crème' },
    { file: '日本語.htm', title: '日本語のページ' },
    { file: '<img src=x onerror=window.pwned=1>.htm', title: 'Using <textarea> in forms' },
    { file: 'x<b>y.htm', title: '<script>window.pwned=2</script>' },
    { file: 'javascript:window.pwned=3.htm', title: 'A colon' },
    { file: ' both ends.htm ', title: 'Spaces' },
    { file: 'a&copy.htm', title: 'Copy &copy; sign', shown: 'Copy © sign' },
    { file: "Tom & Jerry's (old).htm", title: 'Tom &amp; Jerry', shown: 'Tom & Jerry' },
].map((e, i) => ({ ...e, shown: e.shown ?? e.title, mark: `p${i}` }));

// Serves the files of folder on 127.0.0.1 (a free port) as "text/html" with
// no charset, as many servers send them; anything outside the folder, or not
// a regular file, is 404. Resolves to the listening server.
export async function serveFolder(folder) {
    const server = http.createServer((request, response) => {
        let file;
        try {
            file = path.join(folder, decodeURIComponent(new URL(request.url, 'http://host').pathname));
        } catch {
            response.writeHead(400).end();
            return;
        }
        if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
            return;
        }
        response.writeHead(200, { 'Content-Type': 'text/html' }).end(fs.readFileSync(file));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return server;
}

// What has the keyboard focus: "a:<href>", "select", "button", "summary", ...
const focused = (page) => page.evaluate(() => {
    const e = document.activeElement;
    return e.localName === 'a' ? `a:${e.href}` : e.localName;
});

// Presses Tab until the focus is on what wanted says (see focused); throws
// after tries presses.
export async function tabTo(page, wanted, tries) {
    for (let i = 0; i < tries; ++i) {
        await page.keyboard.press('Tab');
        if (await focused(page) === wanted)
            return;
    }
    throw new Error(`Tab never reached ${wanted}`);
}
